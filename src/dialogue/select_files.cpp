// The file selection: banner, file list, input name, format, output name and overwrite question.

#include <string>
#include <string_view>

#include "base/cp437_text.h"
#include "base/runtime_stop.h"
#include "convert/output_names.h"
#include "dialogue/keyboard.h"
#include "dialogue/main_flow.h"
#include "dialogue/phases.h"
#include "screen/pc_colours.h"

namespace kk {
namespace {

using namespace colour;

constexpr std::string_view kBannerTop =
    "-=-=-=- Koordinatendateien nach CARD/1 konvertieren -=-=-=-";
constexpr std::string_view kBannerBottom = "-=-=-=- von Veltrunk -=-=-=-";
constexpr std::string_view kInputPrompt = "Dateiname eingeben: ";
constexpr std::string_view kInputMissing = "Datei nicht da!";
constexpr std::string_view kFormatTitle = "Welches Format?";
constexpr std::string_view kFormatKor = "   <K>OR-Datei (für DXF-Dateien)"_cp437;
constexpr std::string_view kFormatAsc = "   <A>SCII-Datei";
constexpr std::string_view kOutputPrompt = "neue Datei: ";
// Überschreiben (by the key Ü) or Anhängen (by A).
constexpr std::string_view kOverwriteQuestion = "Datei <Ü>berschreiben oder <A>nhängen?"_cp437;
constexpr std::string_view kCancelHint = "<Esc> = Abbruch";

constexpr std::string_view kOverwriteKey = "Ü"_cp437;

void PrintLine(TextScreen& screen, std::string_view text) {
  screen.WriteText(text);
  screen.NewLine();
}

void ShowBanner(TextScreen& screen) {
  screen.SetColours(kGreen);
  PrintLine(screen, kBannerTop);
  PrintLine(screen, kBannerBottom);
  screen.NewLine();
}

// The ordinary files of the working directory in 14-column print zones.
void ListWorkingDirectory(ConsoleServices& console) {
  console.screen.SetColours(kCyan);
  for (std::string name = console.files.ListFirst("*.*"); !name.empty();
       name = console.files.ListNext()) {
    console.screen.WriteText(name);
    console.screen.NextZone();
  }
  console.screen.NewLine();
  console.screen.NewLine();
}

bool FileExists(TextFiles& files, std::string_view name) {
  return files.PresenceOf(name) == Presence::File;
}

// Asks for the input name; ends the run when no such file exists.
std::string AskInputFile(ConsoleServices& console) {
  console.screen.SetColours(kYellow);
  std::string name = console.keyboard.PromptText(kInputPrompt, true, console.typedInputName);
  if (!FileExists(console.files, name)) {
    PrintLine(console.screen, kInputMissing);
    console.screen.SetColours(kLightGrey);
    console.screen.Beep();
    EndProgram(err::kFileNotFound);
  }
  return name;
}

// The menu and its key loop; keys it does not name are ignored, Esc ends the run.
OutputFormat AskFormat(ConsoleServices& console) {
  PrintLine(console.screen, kFormatTitle);
  PrintLine(console.screen, kFormatKor);
  PrintLine(console.screen, kFormatAsc);
  for (;;) {
    const std::string key = UpperCase(console.keyboard.ReadKey());
    if (key == "K") return OutputFormat::KOR;
    if (key == "A") return OutputFormat::ASC;
    if (key == KeyText(kEscCode)) {
      console.screen.SetColours(kLightGrey, kBlack);
      console.screen.ClearScreen();
      EndProgram();
    }
  }
}

// Only Ü or A lets an existing output file be touched; every other key ends the run.
WriteMode AskWriteMode(ConsoleServices& console) {
  console.screen.SetColours(kLightRed);
  console.screen.NewLine();
  PrintLine(console.screen, kOverwriteQuestion);
  PrintLine(console.screen, kCancelHint);
  console.screen.Beep();
  const std::string key = UpperCase(console.keyboard.ReadKey());
  if (key == kOverwriteKey) return WriteMode::Overwrite;
  if (key == "A") return WriteMode::Append;
  console.screen.SetColours(kLightGrey);
  console.screen.ClearScreen();
  EndProgram();
}

}  // namespace

void SelectFiles(ConsoleServices& console, ConversionJob& job) {
  ShowBanner(console.screen);
  ListWorkingDirectory(console);
  job.inputFileName = AskInputFile(console);
  job.outputFormat = AskFormat(console);
  job.outputFileName =
      WithDefaultExtension(console.files.System(), console.keyboard.PromptText(kOutputPrompt, true),
                           job.outputFormat, DotSearch::WholeName);
  // A file that is not there now is made new at the pass: one that another
  // program makes meanwhile is refused then, not replaced unasked.
  job.writeMode =
      FileExists(console.files, job.outputFileName) ? AskWriteMode(console) : WriteMode::CreateNew;
}

}  // namespace kk
