// koordkonv: the command line, then the services of a run in a Windows
// console, and the main flow.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/runtime_stop.h"
#include "batch/batch_messages.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "dialogue/program_run.h"
#include "files/start_file.h"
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

// A console window of the program's own (a double-click in Explorer, a file
// dropped on the program) closes when it ends: what it says there waits for
// a key first.
int End(int exitStatus, HANDLE output, std::string_view pressAKey) {
  kk::HoldConsoleOfItsOwn(exitStatus, output, std::string(pressAKey) + "\n");
  return exitStatus;
}

// Enters the folder of the file the dialogue starts with, and puts its name
// in `typedName`; 0, or the status of a start that ends here, its line
// written.
int EnterStartFolder(const std::string& path, const kk::Messages& texts, std::string& typedName) {
  kk::WindowsFileSystem fileSystem;
  kk::WindowsConsolePort errors(GetStdHandle(STD_ERROR_HANDLE));
  // A look-up that failed is no answer that the name is not a folder.
  const auto found = fileSystem.LookUp(path);
  if (found.error != 0) {
    errors.Write(kk::StartFolderLine(texts, path, found.error));
    return found.error;
  }
  // A folder dropped on the program is the folder to start in.
  if (found.kind == kk::FileKind::Folder) {
    const int error = kk::ChangeWorkingFolder(path);
    if (error != 0) errors.Write(kk::StartFolderLine(texts, path, error));
    return error;
  }
  const kk::StartFile file = kk::SplitStartFile(fileSystem, path);
  if (!file.nameable) {
    errors.Write(kk::UnnameableStartFileLine(texts, path));
    return kk::err::kBadFileName;
  }
  if (!file.folder.empty()) {
    if (const int error = kk::ChangeWorkingFolder(file.folder); error != 0) {
      errors.Write(kk::StartFolderLine(texts, path, error));
      return error;
    }
  }
  typedName = file.typedName;
  return 0;
}

}  // namespace

int main() {
  // Settled before anything touches the console. The command line is read
  // as UTF-8, whatever the system's code page, so that a name is echoed and
  // found as it was given.
  const std::vector<std::string> wideArguments = kk::CommandLineArguments();
  const std::vector<std::string_view> arguments(wideArguments.begin(), wideArguments.end());
  const kk::Messages& texts = kk::MessagesIn(kk::UserLanguage());
  const HANDLE errorHandle = GetStdHandle(STD_ERROR_HANDLE);
  const auto end = [&texts, errorHandle](int exitStatus) {
    return End(exitStatus, errorHandle, texts.pressAKey);
  };
  if (kk::IsBatchCall(arguments)) return end(RunBatchMode(arguments, texts));
  const kk::StartDecision start =
      kk::DecideStart(arguments, kk::TerminalTypeFromEnvironment(), KK_VERSION, texts);
  if (!start.runDialogue) {
    // The texts are UTF-8: a console is given their characters, a file or a
    // pipe the same bytes as on Linux.
    kk::WindowsConsolePort errors(errorHandle);
    if (!kk::WindowsConsolePort(GetStdHandle(STD_OUTPUT_HANDLE)).WriteAll(start.standardOutput)) {
      errors.Write(kk::UnwrittenTextLine(texts, "Windows error " + std::to_string(GetLastError())));
      return end(kk::kUnwrittenTextStatus);
    }
    errors.Write(start.standardError);
    return end(start.exitStatus);
  }
  std::string typedName;
  if (!start.startFile.empty()) {
    if (const int status = EnterStartFolder(start.startFile, texts, typedName); status != 0) {
      return end(status);
    }
  }
  // A closed standard handle is null: no keys (the run ends as an ended pipe
  // does), and output that goes nowhere.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  kk::ConsoleSession session(input, output);
  if (!session.ShowsControlSequences()) {
    session.HandBack(false);
    kk::WindowsConsolePort(errorHandle)
        .Write("koordkonv: " + std::string(texts.noControlSequences) + "\n");
    return end(kk::kBadUsageStatus);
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
      texts.windowTooSmall, typedName);
  // Still on the run's screen, whose output takes no bare line feed, and
  // with the window as large as the screen; the line below what it says, in
  // the dialogue's language.
  const std::string lineStart = outcome.cursorInFirstColumn ? "" : "\r\n";
  // Quick Edit as the user had it while the message waits, so that it can be selected.
  const bool held = kk::HoldConsoleOfItsOwn(
      outcome.exitStatus, output, lineStart + std::string(kk::kGermanMessages.pressAKey) + "\r\n",
      session.FoundInputModes());
  fullWindow.GiveBack();
  // The prompt of cmd gets a line of its own unless the cursor is at the start of one.
  session.HandBack(!outcome.cursorInFirstColumn && !held);
  return outcome.exitStatus;
}
