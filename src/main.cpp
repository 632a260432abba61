// koordkonv: the command line, then the services of a run on a POSIX terminal, and the main flow.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_key_source.h"
#include "platform/posix/posix_language.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_standard_streams.h"
#include "platform/posix/posix_terminal.h"
#include "platform/posix/posix_window_request.h"
#include "platform/posix/posix_write.h"
#include "startup/command_line.h"

namespace {

// The batch mode touches no terminal: its messages go to standard error.
int RunBatchMode(const std::vector<std::string_view>& arguments, const kk::Messages& texts) {
  kk::InstallBatchSignalHandlers();
  kk::PosixFileSystem fileSystem;
  kk::BatchStreams streams;
  streams.writeOutput = [](std::string_view bytes) { return kk::WriteFully(STDOUT_FILENO, bytes); };
  streams.writeError = [](std::string_view bytes) { return kk::WriteFully(STDERR_FILENO, bytes); };
  streams.errorIsTerminal = kk::StandardErrorIsTerminal();
  streams.errorColumns = [] { return kk::StandardErrorColumns(); };
  streams.milliseconds = [] { return kk::SteadyMilliseconds(); };
  streams.texts = &texts;
  return kk::RunBatch(arguments, fileSystem, streams);
}

// Prints what a start without the dialogue prints; standard output that
// refuses its text is a line on standard error and its own status.
int PrintAndEnd(const kk::StartDecision& start, const kk::Messages& texts) {
  errno = 0;
  const bool written =
      std::fputs(start.standardOutput.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) {
    const int reason = errno;
    std::fputs(kk::UnwrittenTextLine(texts, reason != 0 ? std::strerror(reason) : "?").c_str(),
               stderr);
    return kk::kUnwrittenTextStatus;
  }
  std::fputs(start.standardError.c_str(), stderr);
  return start.exitStatus;
}

// Enters the folder of the file the dialogue starts with, and puts its name
// in `typedName`; 0, or the status of a start that ends here, its line
// written.
int EnterStartFolder(const std::string& path, const kk::Messages& texts, std::string& typedName) {
  kk::PosixFileSystem fileSystem;
  // A look-up that failed is no answer that the name is not a folder.
  const auto found = fileSystem.LookUp(path);
  if (found.error != 0) {
    std::fputs(kk::StartFolderLine(texts, path, found.error).c_str(), stderr);
    return found.error;
  }
  // A folder dropped on the program is the folder to start in.
  if (found.kind == kk::FileKind::Folder) {
    const int error = kk::ChangeWorkingFolder(path);
    if (error != 0) std::fputs(kk::StartFolderLine(texts, path, error).c_str(), stderr);
    return error;
  }
  const kk::StartFile file = kk::SplitStartFile(fileSystem, path);
  if (!file.nameable) {
    std::fputs(kk::UnnameableStartFileLine(texts, path).c_str(), stderr);
    return kk::err::kBadFileName;
  }
  if (!file.folder.empty()) {
    if (const int error = kk::ChangeWorkingFolder(file.folder); error != 0) {
      std::fputs(kk::StartFolderLine(texts, path, error).c_str(), stderr);
      return error;
    }
  }
  typedName = file.typedName;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kk::OpenClosedStandardDescriptors();
  // Settled before anything touches the terminal.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kk::Messages& texts = kk::MessagesIn(kk::UserLanguage());
  if (kk::IsBatchCall(arguments)) return RunBatchMode(arguments, texts);
  const kk::StartDecision start =
      kk::DecideStart(arguments, kk::TerminalTypeFromEnvironment(), KK_VERSION, texts);
  if (!start.runDialogue) return PrintAndEnd(start, texts);
  std::string typedName;
  if (!start.startFile.empty()) {
    if (const int status = EnterStartFolder(start.startFile, texts, typedName); status != 0) {
      return status;
    }
  }
  kk::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  kk::PosixTerminalPort port(session.ScreenFd());
  kk::FullWindowRequest fullWindow(port, session.ScreenFd());
  kk::PosixFileSystem fileSystem;
  const kk::RunOutcome outcome = kk::RunProgram(
      port, fileSystem,
      [](std::function<void()> redraw) {
        return std::make_unique<kk::PosixKeySource>(STDIN_FILENO, std::move(redraw));
      },
      texts.windowTooSmall, typedName);
  fullWindow.GiveBack();
  // The shell's prompt gets a line of its own unless the cursor is at the start of one.
  session.HandBack(!outcome.cursorInFirstColumn);
  return outcome.exitStatus;
}
