// koordkonv: the command line, then the services of a run in a Windows
// console, and the main flow.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "dialogue/program_run.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_console.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_key_source.h"
#include "platform/windows/windows_language.h"
#include "platform/windows/windows_signals.h"
#include "platform/windows/windows_standard_streams.h"
#include "platform/windows/windows_window_request.h"
#include "startup/command_line.h"

namespace {

// The batch mode touches no console modes: its messages go to standard
// error. The shell leaves wildcards to the program.
int RunBatchMode(const std::vector<std::string_view>& arguments, const kk::Messages& texts) {
  kk::InstallBatchStopHandler();
  kk::WindowsFileSystem fileSystem;
  kk::BatchStreams streams;
  streams.writeOutput = [](std::string_view bytes) {
    return kk::WriteStandardStream(kk::StandardStream::Output, bytes);
  };
  streams.writeError = [](std::string_view bytes) {
    return kk::WriteStandardStream(kk::StandardStream::Error, bytes);
  };
  streams.errorIsTerminal = kk::StandardStreamIsConsole(kk::StandardStream::Error);
  streams.errorColumns = [] { return kk::StandardStreamColumns(kk::StandardStream::Error); };
  streams.milliseconds = [] { return kk::SteadyMilliseconds(); };
  streams.expandWildcards = true;
  streams.texts = &texts;
  return kk::RunBatch(arguments, fileSystem, streams);
}

}  // namespace

int main(int argc, char** argv) {
  // Settled before anything touches the console. The batch mode reads the
  // command line as UTF-8, whatever the system's code page.
  const std::vector<std::string> wideArguments = kk::CommandLineArguments();
  const std::vector<std::string_view> batchArguments(wideArguments.begin(), wideArguments.end());
  const kk::Messages& texts = kk::MessagesIn(kk::UserLanguage());
  if (kk::IsBatchCall(batchArguments)) return RunBatchMode(batchArguments, texts);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kk::StartDecision start =
      kk::DecideStart(arguments, kk::TerminalTypeFromEnvironment(), KK_VERSION, texts);
  if (!start.runDialogue) {
    // The texts are UTF-8: a console is given their characters, a file or a
    // pipe the same bytes as on Linux.
    kk::WindowsConsolePort errors(GetStdHandle(STD_ERROR_HANDLE));
    if (!kk::WindowsConsolePort(GetStdHandle(STD_OUTPUT_HANDLE)).WriteAll(start.standardOutput)) {
      errors.Write(kk::UnwrittenTextLine(texts, "Windows error " + std::to_string(GetLastError())));
      return kk::kUnwrittenTextStatus;
    }
    errors.Write(start.standardError);
    return start.exitStatus;
  }
  // A closed standard handle is null: no keys (the run ends as an ended pipe
  // does), and output that goes nowhere.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  kk::ConsoleSession session(input, output);
  if (!session.ShowsControlSequences()) {
    session.HandBack(false);
    kk::WindowsConsolePort(GetStdHandle(STD_ERROR_HANDLE))
        .Write("koordkonv: " + std::string(texts.noControlSequences) + "\n");
    return kk::kBadUsageStatus;
  }
  kk::FullConsoleWindow fullWindow(output);
  kk::WindowsConsolePort port(output);
  kk::WindowsFileSystem fileSystem;
  const kk::RunOutcome outcome = kk::RunProgram(
      port, fileSystem,
      [input, &port](std::function<void()> redraw) {
        return std::make_unique<kk::WindowsKeySource>(input, std::move(redraw),
                                                      [&port] { return port.Size(); });
      },
      texts.windowTooSmall);
  fullWindow.GiveBack();
  // The prompt of cmd gets a line of its own unless the cursor is at the start of one.
  session.HandBack(!outcome.cursorInFirstColumn);
  return outcome.exitStatus;
}
