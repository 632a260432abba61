#include "screen/screen_image.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

// Every foreground and background a cell can be given keeps its own bits:
// none spills into the other or into the code.
TEST(ScreenCells, KeepTheirCodeAndColoursApart) {
  for (int foreground = 0; foreground < 32; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      const ScreenCell cell{0xB2, foreground, background};
      EXPECT_EQ(int(cell.code), 0xB2) << foreground << "/" << background;
      EXPECT_EQ(int(cell.Foreground()), foreground) << foreground << "/" << background;
      // The bright backgrounds show as their dark twins.
      EXPECT_EQ(int(cell.Background()), background & 7) << foreground << "/" << background;
    }
  }
}

TEST(ScreenCells, DifferInAnyOfCodeForegroundAndBackground) {
  const ScreenCell cell{'a', 14, 1};
  EXPECT_EQ(cell, (ScreenCell{'a', 14, 9}));
  EXPECT_NE(cell, (ScreenCell{'b', 14, 1}));
  EXPECT_NE(cell, (ScreenCell{'a', 30, 1}));  // blinking
  EXPECT_NE(cell, (ScreenCell{'a', 14, 2}));
  EXPECT_EQ(ScreenCell{}, (ScreenCell{' ', 7, 0}));
}

}  // namespace
}  // namespace kk
