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
// (with the colour bits laid out as below), so that a row of 80 cells is
// 160 bytes and the terminal writer compares and copies eight cells in one
// vector step (paging_bench, 200,000 lines, best of 15, five runs
// alternated: the comparison phase 18.42-19.32 us a page against
// 19.11-19.82 with four-byte cells; shown to a port that makes no system
// call 3.99-4.19 against 4.29-4.50).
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

// The cursor comes before the cells, so that it shares a cache line with up
// to 32 bytes of fields of the object that holds the image, before it. The
// cells start 32 bytes into a line, or at one, so that each row of 160
// bytes takes three lines (from 40 bytes in it would take four). With the
// uniform-blank check on a touched row first (terminal_render.cpp), an
// update touches 1,106 cache lines a page between the writes against 1,187
// (paging_bench under valgrind's lackey), and the comparison phase takes
// 17.96-18.94 us a page, mean 18.46, against 18.08-19.10, mean 18.58, with
// the cells a line in and the fields on lines of their own (paging_bench,
// 200,000 lines, best of 15, six runs alternated).
//
// On the machine measured, the system call of every terminal write leaves
// the first-level data cache empty, and each line an update reads after it
// comes from further out (2.4-3.1 ns more a line for dependent loads). So
// the terminal render and the models it reads keep the lines they touch
// few: this layout, the arithmetic in the stead of small tables
// (AnsiOfPc, Bytes::AddNumber, Bytes::AddCode) and the erase that fills no
// cells (TerminalShadow::erasedRows). Measured together with paging_bench
// (200,000 lines, best of 15; three code layouts, default and
// -falign-functions=32 and 64, four runs each, alternated): the comparison
// phase 18.35-19.39 us a page, mean 18.82, against 18.47-19.65, mean 19.13,
// without them.
struct ScreenImage {
  int cursorRow = 1;     // 1-25
  int cursorColumn = 1;  // 1-80
  bool cursorVisible = false;
  alignas(32) std::array<CellRow, kScreenRows> cells{};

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
