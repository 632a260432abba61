#pragma once
// A snapshot of everything the terminal has to show: the 2000 cells, where the
// cursor stands and whether it is visible.

#include <array>

#include "screen/text_screen.h"

namespace kk {

struct ScreenImage {
  std::array<TextScreen::CellRow, TextScreen::kRows> cells{};
  int cursorRow = 1;     // 1-25
  int cursorColumn = 1;  // 1-80
  bool cursorVisible = false;

  // 1-based, unchecked, like TextScreen::Cell.
  ScreenCell& At(int row, int column) noexcept {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  const ScreenCell& At(int row, int column) const noexcept {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
};

// The current content of the model.
ScreenImage CaptureScreen(const TextScreen& screen);
// Brings `image` up to the model in `rows` and in the cursor; the other rows
// stay as they are.
void CaptureRows(const TextScreen& screen, RowSet rows, ScreenImage& image);

}  // namespace kk
