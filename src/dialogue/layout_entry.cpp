// The layout entry: the skip question and the eight column entries on the status row.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437_text.h"
#include "convert/column_number.h"
#include "dialogue/phases.h"
#include "screen/pc_colours.h"

namespace kk {
namespace {

using namespace colour;

constexpr std::string_view kSkipQuestion =
    "Jede zweite Zeile löschen? Drücken Sie <J>a oder <N>ein bzw. Enter."_cp437;

// Blanks the status row; the cursor stays behind its last cell without scrolling.
void ClearStatusRow(TextScreen& screen) {
  screen.MoveCursor(kStatusRow, 1);
  screen.WriteText(std::string(TextScreen::kColumns, ' '));
}

bool AskEverySecondLine(ConsoleServices& console) {
  console.screen.SetColours(kYellow);
  console.screen.MoveCursor(kStatusRow, 1);
  console.screen.WriteText(kSkipQuestion);
  const std::string key = console.keyboard.ReadKey();
  return key == "j" || key == "J";
}

void AskColumn(ConsoleServices& console, std::string_view prompt, std::int16_t& column) {
  ClearStatusRow(console.screen);
  console.screen.MoveCursor(kStatusRow, 1);
  column = ColumnFromEntry(console.keyboard.PromptLine(prompt, false), column);
}

// The last column is asked again until it lies behind the first.
void AskRequiredRange(ConsoleServices& console, std::string_view firstPrompt,
                      std::string_view lastPrompt, ColumnRange& range) {
  AskColumn(console, firstPrompt, range.first);
  do {
    AskColumn(console, lastPrompt, range.last);
  } while (!LastAfterFirst(range));
}

}  // namespace

void EnterLayout(ConsoleServices& console, ConversionJob& job) {
  job.everySecondLine = AskEverySecondLine(console);
  FieldLayout& layout = job.layout;
  AskRequiredRange(console,
                   "Anfang der Punktnummer: ", "Ende der Punktnummer: ", layout.pointNumber);
  AskRequiredRange(console, "Anfang Rechtswert: ", "Ende Rechtswert: ", layout.easting);
  AskRequiredRange(console, "Anfang Hochwert: ", "Ende Hochwert: ", layout.northing);
  AskColumn(console, "Anfang der Höhe: "_cp437, layout.height.first);
  AskColumn(console, "Ende der Höhe: "_cp437, layout.height.last);
  ClearStatusRow(console.screen);
}

}  // namespace kk
