#pragma once
// Copying and filling rows of cells in 16-byte steps. A plain assignment of a
// 320-byte row compiles to a string move instruction (rep movsq), which is
// slow to start for so few bytes; these loops become plain vector moves.
// Measured with paging_bench: 24.2-25.8 us a page for the comparison phase,
// 26.1-27.3 with plain row assignments and fills.

#include <array>
#include <cstddef>
#include <cstring>

#include "screen/screen_image.h"

namespace kk {

inline constexpr std::size_t kCellsPerStep = 4;
static_assert(kScreenColumns % kCellsPerStep == 0);

inline void CopyRow(CellRow& to, const CellRow& from) noexcept {
  for (std::size_t at = 0; at < to.size(); at += kCellsPerStep) {
    std::memcpy(&to[at], &from[at], kCellsPerStep * sizeof(ScreenCell));
  }
}

inline void FillRow(CellRow& row, const ScreenCell& cell) noexcept {
  ScreenCell step[kCellsPerStep];
  for (ScreenCell& c : step) c = cell;
  for (std::size_t at = 0; at < row.size(); at += kCellsPerStep) {
    std::memcpy(&row[at], step, sizeof step);
  }
}

inline void FillRows(std::array<CellRow, kScreenRows>& rows, const ScreenCell& cell) noexcept {
  for (CellRow& row : rows) FillRow(row, cell);
}

}  // namespace kk
