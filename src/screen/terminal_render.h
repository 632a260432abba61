#pragma once
// The pure core of the terminal writer: from what the terminal shows (the
// shadow) and what the model holds, the bytes that bring the terminal up to
// date. No I/O here.

#include <cstddef>
#include <string>

#include "screen/screen_image.h"
#include "screen/text_screen.h"

namespace kk {

// What the terminal is known to show. A fresh shadow knows nothing, so the
// first render clears the window and paints every cell.
struct TerminalShadow {
  // The terminal's cursor; row 0 when unknown (at the start, or after the
  // last column of a row was written and a wrap may be pending).
  int cursorRow = 0;
  int cursorColumn = 0;
  int cursorVisible = -1;  // -1 unknown, 0 hidden, 1 shown
  // The terminal's current colours as PC numbers; -1 is the terminal default.
  int foreground = -1;  // 0-15
  int background = -1;  // 0-7
  bool blinking = false;
  // Whether `shown` holds what the window's cells show.
  bool cellsKnown = false;
  ScreenImage shown;

  // Forgets everything (the window was resized or overwritten).
  void Forget() { *this = TerminalShadow{}; }
};

// The SGR parameter of a PC foreground colour 0-15, by the colour's name.
int ForegroundSgr(int pcColour) noexcept;
// The SGR parameter of a PC background colour 0-7.
int BackgroundSgr(int pcColour) noexcept;

// The most bytes RenderInto writes: every cell of the screen with a move and
// a colour change of its own (23 bytes a cell), and besides the cells the
// take-over of the window, an erase and the cursor (61 bytes).
inline constexpr std::size_t kMostUpdateBytes =
    61 + std::size_t{TextScreen::kRows} * TextScreen::kColumns * 23;

// Writes at `room`, which holds kMostUpdateBytes, the bytes that make the
// terminal show `model`, updates `shadow` to match and returns how many
// bytes it wrote. An unchanged image gives none. On each row of `rows` the
// cells from the first to the last that differ from the shadow are sent, in
// one stretch; every other row of `model` must hold what the shadow shows (a
// shadow that knows nothing is painted in full all the same). A model that
// is one blank everywhere is sent as one erase of the window.
std::size_t RenderInto(TerminalShadow& shadow, const ScreenImage& model, RowSet rows, char* room);

}  // namespace kk
