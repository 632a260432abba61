#pragma once
// Shows the text screen model on a terminal: only what changed since the last
// operation, each update in one write. It looks only at the rows the model
// reports as touched, and keeps its own copy of the model's image.

#include <optional>
#include <vector>

#include "screen/screen_image.h"
#include "screen/terminal_port.h"
#include "screen/terminal_render.h"
#include "screen/text_screen.h"

namespace kk {

// Shown instead of the screen while the window is too small for it.
inline constexpr std::string_view kWindowTooSmallNotice =
    "Dieses Programm braucht ein Fenster von mindestens 80 Spalten und 25 Zeilen.";

// How long the program holds after the bell, in the stead of the PC beep.
inline constexpr int kBeepWaitMs = 400;

class TerminalWriter : public ScreenObserver {
 public:
  explicit TerminalWriter(TerminalPort& port);

  void ScreenChanged(const TextScreen& screen) override;
  // The bell, then kBeepWaitMs of waiting.
  void Beep() override;

  // Brings the terminal up to `image`: the changed cells, or the notice
  // while the window is smaller than 80 x 25.
  void Show(const ScreenImage& image);
  // Forgets what the terminal shows, reads the window size again and
  // repaints the last image in full (after a resize).
  void Redraw();

 private:
  bool WindowTooSmall() const noexcept;
  // Sends what changed in `rows` of latest_, or the notice.
  void Update(RowSet rows);

  TerminalPort& port_;
  TerminalShadow shadow_;
  ScreenImage latest_;  // the model as last told; rows outside an update are as shown
  bool seen_ = false;   // whether latest_ holds anything yet
  std::vector<char> room_ = std::vector<char>(kMostUpdateBytes);  // the bytes of an update
  std::optional<WindowSize> size_;
  bool showingNotice_ = false;
};

}  // namespace kk
