#include "dialogue/main_flow.h"

#include <new>
#include <string>

#include "base/run_end.h"
#include "base/runtime_stop.h"
#include "compare/run_comparison.h"
#include "convert/conversion_pass.h"
#include "dialogue/phases.h"
#include "screen/pc_colours.h"

namespace kk {
namespace {

using namespace colour;

// The phases in their fixed order, each once; ends through EndProgram.
[[noreturn]] void RunPhases(ConsoleServices& console, ConversionJob& job) {
  console.screen.SetColours(kLightGrey, kBlack);
  console.screen.ClearScreen();
  SelectFiles(console, job);
  ShowColumnPreview(console, job.inputFileName);
  EnterLayout(console, job);
  RunConversionPass(job, console.files);
  RunComparison(console, job.inputFileName, job.outputFileName);
  console.screen.SetColours(kLightGrey, kBlack);
  console.screen.ClearScreen();
  EndProgram();
}

// Closing at the end must not stop the end itself, so a refusal is dropped.
void CloseFilesQuietly(TextFiles& files) noexcept {
  try {
    files.CloseAll();
  } catch (...) {
  }
}

// The dialogue's own ends: the normal end and the stop message. A closed input
// or a signal, even while the message is being shown, passes through.
void RunToTheEnd(ConsoleServices& console) {
  ConversionJob job;
  try {
    RunPhases(console, job);
  } catch (const ProgramEnd&) {
  } catch (const RuntimeStop& stop) {
    ShowStopMessage(console.screen, stop.ErrorNumber(), stop.Position());
  } catch (const std::bad_alloc&) {
    // No call site to name: the message carries the number alone.
    ShowStopMessage(console.screen, err::kOutOfMemory, 0);
  }
}

// " " and the number in decimal digits, as one piece of the stop message.
std::string BlankAndNumber(int number) {
  std::string piece = std::to_string(number);
  piece.insert(piece.begin(), ' ');
  return piece;
}

}  // namespace

void EndProgram() { throw ProgramEnd{}; }

void ShowStopMessage(TextScreen& screen, int errorNumber, int position) {
  screen.SetColours(kLightGrey, kBlack);
  screen.NewLine();
  screen.WriteText("Error");
  screen.WriteText(BlankAndNumber(errorNumber));
  if (position == 0) return;
  screen.WriteText(" at pgm-ctr:");
  screen.WriteText(BlankAndNumber(position));
}

int RunMainFlow(ConsoleServices& console) {
  int status = 0;
  try {
    RunToTheEnd(console);
  } catch (const InputClosed&) {
    status = 1;
  } catch (const Interrupted& interrupted) {
    status = 128 + interrupted.signal;
  }
  CloseFilesQuietly(console.files);
  return status;
}

}  // namespace kk
