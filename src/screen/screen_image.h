#pragma once
// A snapshot of everything the terminal has to show: the 2000 cells, where the
// cursor stands and whether it is visible. The text screen model keeps its
// state as one, so the terminal writer reads it where it stands.

#include <array>
#include <cstdint>

namespace kk {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// A cell is its code and one byte of colours, as in a PC's text memory
// (with the colour bits laid out as below).
struct ScreenCell {
  std::uint8_t code = 32;
  // The foreground (0-15, 16-31 blinking) in the low five bits, the
  // background (0-7) in the high three.
  std::uint8_t colours = 7;

  constexpr ScreenCell() noexcept = default;
  // A background of 8-15 shows as its dark twin 0-7, and is kept as that.
  constexpr ScreenCell(std::uint8_t glyph, int foreground, int background) noexcept
      : code(glyph),
        colours(static_cast<std::uint8_t>((foreground & 31) | (background & 7) << 5)) {}
  constexpr std::uint8_t Foreground() const noexcept { return colours & 31; }  // 0-31
  constexpr std::uint8_t Background() const noexcept { return colours >> 5; }  // 0-7
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using CellRow = std::array<ScreenCell, kScreenColumns>;

// A set of screen rows, one bit per row: bit (row - 1) stands for the row.
using RowSet = std::uint32_t;
inline constexpr RowSet kAllRows = (RowSet{1} << kScreenRows) - 1;
constexpr RowSet RowBit(int row) noexcept { return RowSet{1} << (row - 1); }

struct ScreenImage {
  int cursorRow = 1;     // 1-25
  int cursorColumn = 1;  // 1-80
  bool cursorVisible = false;
  std::array<CellRow, kScreenRows> cells{};

  // 1-based, unchecked, like TextScreen::Cell.
  ScreenCell& At(int row, int column) noexcept {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  const ScreenCell& At(int row, int column) const noexcept {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
};

class TextScreen;

// Brings `image` up to the model in `rows` and in the cursor; the other rows
// stay as they are.
void CaptureRows(const TextScreen& screen, RowSet rows, ScreenImage& image);

}  // namespace kk
