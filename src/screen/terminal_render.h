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
  // The same colours as a cell keeps them (ScreenCell::colours), -1 while
  // they are unknown: a cell's colours are checked against them in one
  // compare.
  int pen = -1;
  // The rows that an erase of the whole window left showing `erased` in
  // every cell. Their cells in `shown` are filled in only when a render
  // looks at them: an erase then writes none of the 2,000 cells (see
  // screen_image.h).
  RowSet erasedRows = 0;
  ScreenCell erased;
  bool cellsKnown = false;
  bool blinking = false;
  // Last, so that the fields above and the image's cursor share a line.
  ScreenImage shown;

  // Forgets everything (the window was resized or overwritten).
  void Forget() { *this = TerminalShadow{}; }
};
// The fields above and the image's cursor take one cache line.
static_assert(offsetof(TerminalShadow, shown) + offsetof(ScreenImage, cells) == 64);

// Fills in every row of `shadow.shown` that still waits for it, so that the
// whole image can be read.
void FillErasedRows(TerminalShadow& shadow) noexcept;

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
// bytes it wrote. Only changed cells are sent; an unchanged image gives none.
// Only the cells in `rows` are compared: every other row of `model` must hold
// what the shadow shows (a shadow that knows nothing is painted in full all
// the same).
// With `modelCleared` the caller promises that every cell of `model` is the
// same blank, so that the render need not look at each cell to find out.
std::size_t RenderInto(TerminalShadow& shadow, const ScreenImage& model, RowSet rows, char* room,
                       bool modelCleared = false);
// RenderInto for all rows, as a string.
std::string RenderChanges(TerminalShadow& shadow, const ScreenImage& model);

}  // namespace kk
