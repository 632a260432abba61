// The column preview: a ruler, the first input lines and the guide marks.

#include <string>
#include <string_view>

#include "base/cp437_text.h"
#include "dialogue/phases.h"
#include "screen/pc_colours.h"

namespace kk {
namespace {

using namespace colour;

constexpr int kFirstLineRow = 3;
constexpr int kLastLineRow = 23;
constexpr int kLastMarkRow = 24;

std::string DigitText(int digit) { return std::string(1, static_cast<char>('0' + digit)); }

// Row 2 counts 1 to 0 over and over; row 1 carries the tens above every tenth column.
void DrawRuler(TextScreen& screen) {
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    screen.MoveCursor(2, column);
    screen.WriteText(DigitText(column % 10));
    if (column % 10 == 0) {
      screen.MoveCursor(1, column);
      screen.WriteText(DigitText(column / 10));
    }
  }
}

// The first lines of the input, each cut to one row; the last line of a short file shows too.
void DrawInputLines(ConsoleServices& console, const std::string& inputFileName) {
  console.files.OpenFile(inputFileName, kInputFileNumber, FileMode::ForInput);
  for (int row = kFirstLineRow; row <= kLastLineRow; ++row) {
    const std::string line = console.files.ReadLine(kInputFileNumber);
    console.screen.MoveCursor(row, 1);
    console.screen.WriteText(std::string_view(line).substr(0, TextScreen::kColumns));
    if (console.files.AtEnd(kInputFileNumber)) break;
  }
  console.files.CloseAll();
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
