#include "dialogue/run_comparison.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/conversion_job.h"
#include "screen/pc_colours.h"

namespace kk {
namespace {

using namespace colour;

constexpr int kPairsPerPage = 12;
// The conversion's input is the old file, its output the new one.
constexpr std::int16_t kOldFile = kInputFileNumber;
constexpr std::int16_t kNewFile = kOutputFileNumber;

constexpr std::string_view kQuestion = "Dateien vergleichen? (J/N)";
constexpr std::string_view kFinalStatus =
    "Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)";

// The status of a page, built once: every page shows it.
std::string_view PageStatus() {
  static const std::string status = std::string(kFinalStatus).append(14, ' ').append("[Esc]=Ende");
  return status;
}

bool AskForComparison(TextScreen& screen, Keyboard& keyboard) {
  screen.SetColours(kLightGrey, kBlack);
  screen.MoveCursor(kStatusRow, 1);
  screen.WriteText(kQuestion);
  const std::string key = keyboard.ReadKey();
  return key == "j" || key == "J";
}

// The two lines of a pair, read into storage that every pair reuses, so
// that paging allocates nothing once the longest line has been seen.
struct PairLines {
  std::string oldLine;
  std::string newLine;
};

// The line cut or blank-filled to exactly one row, so each pair row is coloured across.
void WriteFullRow(TextScreen& screen, int row, std::string& line) {
  line.resize(TextScreen::kColumns, ' ');
  screen.MoveCursor(row, 1);
  screen.WriteText(line);
}

// With every second line dropped the new file ends first; its missing lines show as empty rows.
void ReadNewLine(TextFiles& files, std::string& line) {
  if (files.AtEnd(kNewFile)) {
    line.clear();
    return;
  }
  line = files.ReadLine(kNewFile);
}

void ShowPair(ConsoleServices& console, int pair, PairLines& lines) {
  lines.oldLine = console.files.ReadLine(kOldFile);
  ReadNewLine(console.files, lines.newLine);
  console.screen.SetColours(kLightGrey, kBlack);
  WriteFullRow(console.screen, 2 * pair - 1, lines.oldLine);
  console.screen.SetColours(kLightGrey, kBlue);
  WriteFullRow(console.screen, 2 * pair, lines.newLine);
}

// Returns false when the user ended the paging with Esc.
bool PauseAfterPage(ConsoleServices& console) {
  console.screen.SetColours(kYellow, kBlack);
  console.screen.MoveCursor(kStatusRow, 1);
  console.screen.WriteText(PageStatus());
  if (console.keyboard.ReadKey() == KeyText(kEscCode)) return false;
  console.screen.SetColours(kLightGrey, kBlack);
  console.screen.ClearScreen();
  return true;
}

void PageThroughFiles(ConsoleServices& console) {
  PairLines lines;
  int pairs = 0;
  do {
    ShowPair(console, ++pairs, lines);
    if (pairs == kPairsPerPage) {
      if (!PauseAfterPage(console)) return;
      pairs = 0;
    }
  } while (!console.files.AtEnd(kOldFile));
}

void ShowFinalStatus(TextScreen& screen) {
  screen.SetColours(kYellow, kBlack);
  screen.MoveCursor(kStatusRow, 1);
  screen.WriteText(kFinalStatus);
}

}  // namespace

void RunComparison(ConsoleServices& console, const std::string& inputFileName,
                   const std::string& outputFileName) {
  if (!AskForComparison(console.screen, console.keyboard)) return;
  console.screen.ClearScreen();
  console.files.OpenFile(inputFileName, kOldFile, FileMode::ForInput);
  console.files.OpenFile(outputFileName, kNewFile, FileMode::ForInput);
  PageThroughFiles(console);
  ShowFinalStatus(console.screen);
  console.keyboard.ReadKey();
  console.files.CloseAll();
}

}  // namespace kk
