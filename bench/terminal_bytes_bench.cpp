// Bytes the terminal writer sends for a column-preview screen and for a
// one-cell change, against a plain full redraw that moves the cursor once per
// row and sets the colours for every cell.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "screen/screen_image.h"
#include "screen/terminal_render.h"
#include "support/render_changes.h"

namespace {

using kk::ScreenCell;
using kk::ScreenImage;

// Colours are numbered in the PC text attribute order, where blue is 1, not in the SGR order,
// where blue is 4; PlainFullRedraw puts them through ForegroundSgr first.
constexpr std::uint8_t kCyan = 3;
constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kBlue = 1;

// A cleared screen in light grey on black.
ScreenImage ClearedScreen() {
  ScreenImage image;
  for (auto& row : image.cells) row.fill(ScreenCell{32, kLightGrey, 0});
  return image;
}

// The fields add up to 53 characters for the indexes used here, so columns 54 to 80 of a
// coordinate row stay blank for guide marks.
std::string CoordinateLine(int index) {
  char line[96];
  std::snprintf(line, sizeof line, "%6d    %12.3f  %12.3f  %8.3f  P%04d", 1000 + index,
                4512345.678 + index * 12.5, 5678901.234 - index * 7.25, 123.456 + index * 0.5,
                index);
  return line;
}

// One step of the preview as the dialogue draws it, in the order it draws.
struct Step {
  int row;
  int column;
  std::string text;
  std::uint8_t foreground;
};

// The ruler is drawn digit by digit, so the cursor jumps between rows: column 10 puts '0' in row
// 2, then '1' in row 1. The coordinate lines fill rows 3 to 23.
std::vector<Step> PreviewSteps() {
  std::vector<Step> steps;
  for (int column = 1; column <= 80; ++column) {
    steps.push_back({2, column, std::string(1, static_cast<char>('0' + column % 10)), kCyan});
    if (column % 10 == 0) {
      steps.push_back({1, column, std::string(1, static_cast<char>('0' + column / 10)), kCyan});
    }
  }
  for (int line = 1; line <= 21; ++line) {
    steps.push_back({line + 2, 1, CoordinateLine(line).substr(0, 80), kLightGrey});
  }
  return steps;
}

// The text must end by column 80, as only the cursor wraps: a digit in column 80 of row 2 leaves
// it at row 3, column 1. On row 25 it stays on that row.
void Apply(ScreenImage& image, const Step& step) {
  for (std::size_t i = 0; i < step.text.size(); ++i) {
    image.At(step.row, step.column + static_cast<int>(i)) = {
        static_cast<std::uint8_t>(step.text[i]), step.foreground, 0};
  }
  const int next = step.column + static_cast<int>(step.text.size());
  image.cursorRow = next > 80 ? std::min(step.row + 1, 25) : step.row;
  image.cursorColumn = next > 80 ? 1 : next;
}

// Guide marks on the blank even columns of rows 3-24, one step per mark.
std::vector<Step> MarkSteps(const ScreenImage& image) {
  std::vector<Step> steps;
  for (int row = 3; row <= 24; ++row) {
    for (int column = 2; column <= 80; column += 2) {
      if (image.At(row, column).code != 32) continue;
      // Where char is signed '\xB3' is negative; the cast in Apply turns it back into code 179.
      steps.push_back({row, column, std::string(1, column % 10 == 0 ? '\xB3' : '|'), kBlue});
    }
  }
  return steps;
}

std::string PlainFullRedraw(const ScreenImage& image) {
  std::string out = "\x1b[0m\x1b[2J";
  for (int row = 1; row <= 25; ++row) {
    out += "\x1b[" + std::to_string(row) + ";1H";
    for (int column = 1; column <= 80; ++column) {
      const ScreenCell& cell = image.At(row, column);
      // Colours are sent even when the cell before had the same ones, which is the cost this
      // baseline stands for.
      out += "\x1b[" + std::to_string(kk::ForegroundSgr(cell.Foreground() & 15)) + ";" +
             std::to_string(kk::BackgroundSgr(cell.Background())) + "m";
      kk::AppendUtf8(out, kk::Cp437Glyph(cell.code));
    }
  }
  return out;
}

}  // namespace

int main() {
  ScreenImage preview = ClearedScreen();
  kk::TerminalShadow stepShadow;
  std::size_t stepBytes = kk::test::RenderChanges(stepShadow, preview).size();  // the ClearScreen
  const std::size_t clearBytes = stepBytes;
  std::size_t writes = 1;
  auto draw = [&](const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      Apply(preview, step);
      // The shadow is kept from step to step, so each call yields only what this step changed.
      const std::size_t bytes = kk::test::RenderChanges(stepShadow, preview).size();
      stepBytes += bytes;
      writes += bytes > 0 ? 1 : 0;
    }
  };
  draw(PreviewSteps());
  // The marks depend on the blanks left by the ruler and lines, so those must be drawn first.
  draw(MarkSteps(preview));

  kk::TerminalShadow fresh;
  const std::size_t fullRepaint = kk::test::RenderChanges(fresh, preview).size();

  kk::TerminalShadow fromCleared;
  // These bytes are not counted; the call only brings the shadow to the cleared screen.
  kk::test::RenderChanges(fromCleared, ClearedScreen());
  const std::size_t oneUpdate = kk::test::RenderChanges(fromCleared, preview).size();

  ScreenImage changed = preview;
  // The last mark, in column 80 of row 24, left the cursor at this very cell, so little cursor
  // movement is measured.
  changed.At(25, 1) = {'D', 7, 0};
  // By now `fresh` holds the preview from the full repaint; a new shadow would cause another one.
  const std::size_t oneCell = kk::test::RenderChanges(fresh, changed).size();

  const std::size_t plain = PlainFullRedraw(preview).size();

  std::printf("column preview (ruler, 21 coordinate lines, guide marks), bytes sent:\n");
  std::printf("  full repaint from an unknown window     %7zu\n", fullRepaint);
  std::printf("  cleared screen -> preview, one update   %7zu\n", oneUpdate);
  std::printf("  clear + operation by operation          %7zu in %zu writes (clear: %zu)\n",
              stepBytes, writes, clearBytes);
  std::printf("  plain full redraw (CUP per row, SGR per cell) %7zu\n", plain);
  std::printf("one-cell change                            %7zu\n", oneCell);
  return 0;
}
