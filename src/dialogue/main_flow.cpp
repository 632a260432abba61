#include "dialogue/main_flow.h"

#include <new>
#include <string>

#include "base/run_end.h"
#include "base/runtime_stop.h"
#include "convert/conversion_pass.h"
#include "dialogue/phases.h"
#include "dialogue/run_comparison.h"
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

// The dialogue's own ends and their statuses: the user's ends and the normal
// end as EndProgram gives them, the stop message with its error number. A
// closed input or a signal, even while the message is being shown, passes
// through.
int RunToTheEnd(ConsoleServices& console) {
  ConversionJob job;
  try {
    RunPhases(console, job);
  } catch (const ProgramEnd& end) {
    return end.exitStatus;
  } catch (const RuntimeStop& stop) {
    ShowStopMessage(console.screen, stop.ErrorNumber(), stop.Position());
    return stop.ErrorNumber();
  } catch (const std::bad_alloc&) {
    // No call site to name: the message carries the number alone.
    ShowStopMessage(console.screen, err::kOutOfMemory, 0);
    return err::kOutOfMemory;
  }
}

// " " and the number in decimal digits, as one piece of the stop message.
std::string BlankAndNumber(int number) {
  std::string piece = std::to_string(number);
  piece.insert(piece.begin(), ' ');
  return piece;
}

}  // namespace

void EndProgram(int exitStatus) { throw ProgramEnd{exitStatus}; }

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
    status = RunToTheEnd(console);
  } catch (const InputClosed&) {
    status = 1;
  } catch (const Interrupted& interrupted) {
    status = 128 + interrupted.signal;
  }
  CloseFilesQuietly(console.files);
  return status;
}

}  // namespace kk
