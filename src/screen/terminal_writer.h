#pragma once
// Shows the text screen model on a terminal: only what changed since the last
// operation, each update in one write. It looks only at the rows the model
// reports as touched, and reads them in the model itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen_image.h"
#include "screen/terminal_port.h"
#include "screen/terminal_render.h"
#include "screen/text_screen.h"

namespace kk {

// `text` in lines of at most `width` bytes, broken at blanks; a word longer
// than a line is cut. The blank at a break is dropped.
std::vector<std::string> BreakIntoLines(std::string_view text, int width);

// How long the program holds after the bell, in the stead of the PC beep.
inline constexpr int kBeepWaitMs = 400;

class TerminalWriter : public ScreenObserver {
 public:
  // `tooSmallNotice` is shown instead of the screen while the window is too
  // small for it, broken between words to the window's width; it must
  // outlive the writer.
  TerminalWriter(TerminalPort& port, std::string_view tooSmallNotice);

  void ScreenChanged(const TextScreen& screen) override;
  // The bell, then kBeepWaitMs of waiting.
  void Beep() override;

  // Brings the terminal up to `image`: the changed cells, or the notice
  // while the window is smaller than 80 x 25.
  void Show(const ScreenImage& image);
  // Forgets what the terminal shows, reads the window size again and
  // repaints the last image in full, or the notice anew (after a resize).
  void Redraw();
  // Whether the terminal shows the notice instead of the screen, so that
  // whatever the user types now is typed blind.
  bool ShowingNotice() const noexcept { return showingNotice_; }
  // Clears the window in the terminal's own colours, with the cursor at the
  // top left, and forgets what it shows: a cleared screen at the end of a
  // run, left as the user's terminal keeps its empty window.
  void ClearInTerminalColours();

 private:
  bool WindowTooSmall() const noexcept;
  void ShowNotice();
  // Sends what changed in `rows` of `model`, or the notice.
  void Update(const ScreenImage& model, RowSet rows);
  // Makes latest_ hold the image last told again, before the shadow is forgotten.
  void KeepShownImage();

  TerminalPort& port_;
  std::string_view tooSmallNotice_;
  std::optional<WindowSize> size_;
  bool latestInShadow_ = false;
  bool seen_ = false;  // whether an image has been told yet
  bool showingNotice_ = false;
  std::vector<char> room_ = std::vector<char>(kMostUpdateBytes);  // the bytes of an update
  TerminalShadow shadow_;
  // The image last told: latest_, or, after a model's update was sent, the
  // shadow's (which then shows the model's every cell), so that nothing is
  // copied while the terminal keeps up.
  ScreenImage latest_;
};

}  // namespace kk
