// The column preview: a ruler, the first input lines and the guide marks.

#include <string>
#include <string_view>

#include "base/cp437_text.h"
#include "convert/preview_lines.h"
#include "dialogue/phases.h"
#include "screen/pc_colours.h"

namespace kk {
namespace {

using namespace colour;

constexpr int kFirstLineRow = 3;
constexpr int kLastLineRow = 23;
constexpr int kLastMarkRow = 24;

static_assert(kLastLineRow - kFirstLineRow + 1 == kPreviewLines);

void DrawRuler(TextScreen& screen) {
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    screen.MoveCursor(2, column);
    screen.WriteText(std::string(1, RulerOnesMark(column)));
    if (const char tens = RulerTensMark(column); tens != ' ') {
      screen.MoveCursor(1, column);
      screen.WriteText(std::string(1, tens));
    }
  }
}

// The first lines of the input, each cut to one row; the last line of a short file shows too.
void DrawInputLines(ConsoleServices& console, const std::string& inputFileName) {
  int row = kFirstLineRow;
  ReadPreviewLines(console.files, inputFileName, [&](const std::string& line) {
    console.screen.MoveCursor(row++, 1);
    console.screen.WriteText(std::string_view(line).substr(0, TextScreen::kColumns));
  });
}

// Every blank cell of an even column gets a thin line, a box line at each tenth column.
void DrawGuideMarks(TextScreen& screen) {
  for (int row = kFirstLineRow; row <= kLastMarkRow; ++row) {
    for (int column = 2; column <= TextScreen::kColumns; column += 2) {
      if (screen.CharAt(row, column) != ' ') continue;
      screen.MoveCursor(row, column);
      screen.WriteText(column % 10 == 0 ? "│"_cp437 : "|");
    }
  }
}

}  // namespace

void ShowColumnPreview(ConsoleServices& console, const std::string& inputFileName) {
  console.screen.SetColours(kLightGrey, kBlack);
  console.screen.ClearScreen();
  console.screen.SetColours(kCyan);
  DrawRuler(console.screen);
  console.screen.SetColours(kLightGrey);
  DrawInputLines(console, inputFileName);
  console.screen.SetColours(kBlue);
  DrawGuideMarks(console.screen);
}

}  // namespace kk
