#include "compare/run_comparison.h"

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

std::string PageStatus() {
  std::string status(kFinalStatus);
  status.append(14, ' ');
  status.append("[Esc]=Ende");
  return status;
}

bool AskForComparison(TextScreen& screen, Keyboard& keyboard) {
  screen.SetColours(kLightGrey, kBlack);
  screen.MoveCursor(kStatusRow, 1);
  screen.WriteText(kQuestion);
  const std::string key = keyboard.ReadKey();
  return key == "j" || key == "J";
}

// A line cut or blank-filled to exactly one row, so each pair row is coloured across.
void WriteFullRow(TextScreen& screen, int row, std::string_view line) {
  std::string text(line.substr(0, TextScreen::kColumns));
  text.resize(TextScreen::kColumns, ' ');
  screen.MoveCursor(row, 1);
  screen.WriteText(text);
}

// With every second line dropped the new file ends first; its missing lines show as empty rows.
std::string ReadNewLine(TextFiles& files) {
  if (files.AtEnd(kNewFile)) return {};
  return files.ReadLine(kNewFile);
}

void ShowPair(ConsoleServices& console, int pair) {
  const std::string oldLine = console.files.ReadLine(kOldFile);
  const std::string newLine = ReadNewLine(console.files);
  console.screen.SetColours(kLightGrey, kBlack);
  WriteFullRow(console.screen, 2 * pair - 1, oldLine);
  console.screen.SetColours(kLightGrey, kBlue);
  WriteFullRow(console.screen, 2 * pair, newLine);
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
  int pairs = 0;
  do {
    ShowPair(console, ++pairs);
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
