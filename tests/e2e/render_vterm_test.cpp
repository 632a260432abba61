// The renderer's bytes, read by a terminal emulator, give back the image:
// every glyph, every colour, the cursor and its visibility.

#include <gtest/gtest.h>

#include <random>

#include "base/cp437.h"
#include "e2e/vterm_screen.h"
#include "screen/terminal_render.h"
#include "support/render_changes.h"
#include "support/screen_patterns.h"

namespace kk {
namespace {

// The no-break space is code 255 of code page 437. It looks blank but is a glyph of its own, so
// ShowsImage still tells it from a space.
bool IsInkless(char32_t glyph) { return glyph == U' ' || glyph == U'\u00a0'; }

::testing::AssertionResult ShowsImage(const e2e::VtermScreen& terminal, const ScreenImage& image) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const ScreenCell& cell = image.At(row, column);
      // A glyph without ink shows no foreground and no blinking, and a
      // terminal's erase gives its cells the background alone.
      const bool inkless = IsInkless(Cp437Glyph(cell.code));
      // The foreground runs from 0 to 31: the low four bits are the colour, and 16 or more means
      // blinking, so 30 is colour 14 blinking. The glyph and the background must match in every
      // cell, with ink or without.
      const bool same = terminal.Glyph(row, column) == Cp437Glyph(cell.code) &&
                        (inkless || terminal.Foreground(row, column) == (cell.Foreground() & 15)) &&
                        terminal.Background(row, column) == cell.Background() &&
                        (inkless || terminal.Blinking(row, column) == (cell.Foreground() >= 16));
      if (!same) {
        // The casts print the 8-bit values as numbers instead of characters. std::hex stays set on
        // the stream, so std::dec has to follow the glyph or the colours would come out in
        // hexadecimal.
        return ::testing::AssertionFailure()
               << "cell " << row << "," << column << ": code " << int(cell.code) << " fg "
               << int(cell.Foreground()) << " bg " << int(cell.Background()) << " shown as U+"
               << std::hex << int(terminal.Glyph(row, column)) << std::dec << " fg "
               << terminal.Foreground(row, column) << " bg " << terminal.Background(row, column)
               << (terminal.Blinking(row, column) ? " blinking" : "");
      }
    }
  }
  // The position is compared for a hidden cursor too, so the renderer must keep it right even
  // while it can't be seen.
  if (terminal.CursorRow() != image.cursorRow || terminal.CursorColumn() != image.cursorColumn) {
    return ::testing::AssertionFailure()
           << "cursor at " << terminal.CursorRow() << "," << terminal.CursorColumn() << ", model "
           << image.cursorRow << "," << image.cursorColumn;
  }
  if (terminal.CursorVisible() != image.cursorVisible) {
    return ::testing::AssertionFailure() << "cursor visibility differs";
  }
  return ::testing::AssertionSuccess();
}

// A braced list is evaluated from left to right, so code, foreground and background draw from the
// generator in a fixed order.
ScreenCell RandomCell(std::mt19937& random) {
  return {static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 32),
          static_cast<std::uint8_t>(random() % 8)};
}

TEST(RenderedBytes, ReproduceEveryCellCodeAndColour) {
  ScreenImage image;
  // 2000 is 25 rows of 80. Cell 300, at row 4, column 61, gets code 44, foreground 28 (colour 12,
  // blinking) and background 2. Blinking changes every 256 cells, so each code is shown both
  // steady and blinking.
  for (int i = 0; i < 2000; ++i) {
    image.At(1 + i / 80, 1 + i % 80) = {static_cast<std::uint8_t>(i % 256),
                                        static_cast<std::uint8_t>(i / 256 % 2 * 16 + i % 16),
                                        static_cast<std::uint8_t>(i / 16 % 8)};
  }
  image.cursorRow = 25;
  image.cursorColumn = 80;
  e2e::VtermScreen terminal(25, 80);
  // The shadow is not told of this text, so the first rendering has to replace it without knowing
  // that it is there.
  terminal.Feed("garbage left by the shell\r\n\x1b[41mred\x1b[0m");
  TerminalShadow shadow;
  terminal.Feed(test::RenderChanges(shadow, image));
  EXPECT_TRUE(ShowsImage(terminal, image));
}

TEST(RenderedBytes, EraseAClearedScreenInItsColours) {
  ScreenImage image;
  for (auto& row : image.cells) row.fill({'x', 14, 0});
  e2e::VtermScreen terminal(25, 80);
  TerminalShadow shadow;
  terminal.Feed(test::RenderChanges(shadow, image));
  // The shadow still holds the x cells, so this rendering is a change from them. Blanks left in
  // the old background 0 would fail the comparison.
  for (auto& row : image.cells) row.fill({' ', 7, 1});
  terminal.Feed(test::RenderChanges(shadow, image));
  EXPECT_TRUE(ShowsImage(terminal, image));
}

// From every whole-screen pattern to every other, and from a window the shell
// left in other colours to each, the terminal shows the image.
TEST(RenderedBytes, ShowEveryWholeScreenAfterEveryOther) {
  const std::vector<test::ScreenPattern> patterns = test::WholeScreenPatterns();
  for (const test::ScreenPattern& from : patterns) {
    // Includes each pattern after itself, where the second rendering has nothing to change.
    // Terminal and shadow are new for each pair, so one failure can't spoil the next.
    for (const test::ScreenPattern& to : patterns) {
      e2e::VtermScreen terminal(25, 80);
      // The red background is not reset, so it is still in force when the first rendering begins.
      terminal.Feed("\x1b[41mleft by the shell\r\n");
      TerminalShadow shadow;
      terminal.Feed(test::RenderChanges(shadow, from.image));
      ASSERT_TRUE(ShowsImage(terminal, from.image)) << from.name;
      terminal.Feed(test::RenderChanges(shadow, to.image));
      EXPECT_TRUE(ShowsImage(terminal, to.image)) << from.name << " to " << to.name;
    }
  }
}

// Updates after updates: scattered cells, whole rows, runs at the row ends,
// cursor moves. A shadow that drifts from the terminal shows up here.
TEST(RenderedBytes, StayFaithfulOverManyUpdates) {
  // The fixed seed repeats the same generator output in every run, so a failing step can be
  // reached again.
  std::mt19937 random(20261222);
  ScreenImage image;
  e2e::VtermScreen terminal(25, 80);
  TerminalShadow shadow;
  terminal.Feed(test::RenderChanges(shadow, image));
  ASSERT_TRUE(ShowsImage(terminal, image));
  for (int step = 0; step < 300; ++step) {
    const int kind = static_cast<int>(random() % 5);
    const int row = 1 + static_cast<int>(random() % 25);
    if (kind == 0) {
      for (int n = 0; n < 5; ++n) {
        image.At(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 80)) =
            RandomCell(random);
      }
    } else if (kind == 1) {
      // One pair of colours for the whole row, so that only the codes differ from cell to cell.
      const ScreenCell pen = RandomCell(random);
      for (int column = 1; column <= 80; ++column) {
        image.At(row, column) = {static_cast<std::uint8_t>(random() % 256), pen.Foreground(),
                                 pen.Background()};
      }
    } else if (kind == 2) {
      // Changes the end of a row and the first cell of the next, where a terminal's line wrap
      // could misplace the text. Row 25 has no next row.
      for (int column = 75; column <= 80; ++column) image.At(row, column) = RandomCell(random);
      if (row < 25) image.At(row + 1, 1) = RandomCell(random);
    } else if (kind == 3) {
      // Changes the code in every other column and keeps the colours, so the changed cells lie
      // apart with untouched ones between them.
      for (int column = 1; column <= 80; column += 2) image.At(row, column).code = '|';
    } else {
      const ScreenCell blank{' ', static_cast<std::uint8_t>(random() % 16),
                             static_cast<std::uint8_t>(random() % 8)};
      for (auto& line : image.cells) line.fill(blank);
    }
    image.cursorRow = 1 + static_cast<int>(random() % 25);
    image.cursorColumn = 1 + static_cast<int>(random() % 80);
    image.cursorVisible = random() % 2 == 0;
    terminal.Feed(test::RenderChanges(shadow, image));
    // Shadow and terminal carry over to the next step, so after one mismatch the later ones would
    // say nothing new; the test stops at the first.
    ASSERT_TRUE(ShowsImage(terminal, image)) << "after step " << step;
  }
}

}  // namespace
}  // namespace kk
