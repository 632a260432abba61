#pragma once
// A snapshot of everything the terminal has to show: the 2000 cells, where the
// cursor stands and whether it is visible. The text screen model keeps its
// state as one, so the terminal writer reads it where it stands.

#include <array>
#include <cstdint>

namespace kk {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct ScreenCell {
  std::uint8_t code = 32;
  std::uint8_t foreground = 7;  // 0-15; 16-31 are 0-15 blinking
  std::uint8_t background = 0;  // 0-7
  // Always 0: it makes a cell four bytes, so the terminal writer compares and
  // copies cells as whole words (paging_bench: 24.2-25.8 us a page for the
  // comparison phase, 28.7-29.6 with three-byte cells).
  std::uint8_t spare = 0;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using CellRow = std::array<ScreenCell, kScreenColumns>;

// A set of screen rows, one bit per row: bit (row - 1) stands for the row.
using RowSet = std::uint32_t;
inline constexpr RowSet kAllRows = (RowSet{1} << kScreenRows) - 1;
constexpr RowSet RowBit(int row) noexcept { return RowSet{1} << (row - 1); }

struct ScreenImage {
  std::array<CellRow, kScreenRows> cells{};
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

class TextScreen;

// The current content of the model.
ScreenImage CaptureScreen(const TextScreen& screen);
// Brings `image` up to the model in `rows` and in the cursor; the other rows
// stay as they are.
void CaptureRows(const TextScreen& screen, RowSet rows, ScreenImage& image);

}  // namespace kk
