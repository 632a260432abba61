/*
 * Builds a list of named screens of 25 rows by 80 columns. Filled and FilledBut make the uniform
 * screens and those with one cell apart, and two more are filled cell by cell. At the end all get
 * the same cursor place, so that the images differ in their cells alone.
 */
#pragma once
// Whole screens that a render could be tempted to take a shortcut on: blank
// everywhere, one cell everywhere, full rows, and a cleared screen with one
// cell or one row apart.

#include <string>
#include <vector>

#include "screen/screen_image.h"

namespace kk::test {

struct ScreenPattern {
  std::string name;
  ScreenImage image;
};

// Sets only the cells; the cursor keeps its default until WholeScreenPatterns moves it.
inline ScreenImage Filled(const ScreenCell& cell) {
  ScreenImage image;
  for (CellRow& row : image.cells) row.fill(cell);
  return image;
}

// Rows and columns count from 1: (1, 1) is the first cell and (25, 80) the last.
inline ScreenImage FilledBut(const ScreenCell& cell, int row, int column, const ScreenCell& other) {
  ScreenImage image = Filled(cell);
  image.At(row, column) = other;
  return image;
}

inline std::vector<ScreenPattern> WholeScreenPatterns() {
  const ScreenCell blank{' ', 7, 0};
  const ScreenCell blueBlank{' ', 7, 1};
  std::vector<ScreenPattern> patterns = {
      {"blank", Filled(blank)},
      {"blank on blue", Filled(blueBlank)},
      {"blank and blinking", Filled({' ', 16 + 14, 1})},
      {"one letter everywhere", Filled({'x', 14, 1})},
      {"code 0 everywhere", Filled({0, 7, 0})},
      {"code 255 everywhere", Filled({255, 7, 0})},
      {"blank but the first cell", FilledBut(blank, 1, 1, {'A', 7, 0})},
      {"blank but a middle cell", FilledBut(blank, 13, 40, {'M', 12, 0})},
      {"blank but the last cell", FilledBut(blank, 25, 80, {'Z', 7, 0})},
      {"blank but the last cell's colours", FilledBut(blank, 25, 80, blueBlank)},
      {"blank but the first cell's colours", FilledBut(blank, 1, 1, {' ', 3, 0})},
  };
  ScreenImage fullRows;
  ScreenImage oneRow = Filled(blank);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Codes run from '0' (48) to 48 + 74 = 122, 'z', so no cell is a space. Each row's codes are
      // those of the row above moved one column left: row 1, column 2 and row 2, column 1 both
      // give '3'.
      fullRows.At(row, column) = {static_cast<std::uint8_t>('0' + (row + column) % 75),
                                  row % 2 == 0 ? 14 : 7, row % 3 == 0 ? 1 : 0};
      if (row == 25) oneRow.At(row, column) = {'=', 14, 0};
    }
  }
  patterns.push_back({"full rows", fullRows});
  patterns.push_back({"blank but row 25", oneRow});
  for (ScreenPattern& pattern : patterns) {
    pattern.image.cursorRow = 25;
    pattern.image.cursorColumn = 1;
  }
  return patterns;
}

}  // namespace kk::test
