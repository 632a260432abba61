// koordkonv: the command line, then the services of a run on a POSIX terminal, and the main flow.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "dialogue/program_run.h"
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
  kk::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  kk::PosixTerminalPort port(session.ScreenFd());
  kk::FullWindowRequest fullWindow(port, session.ScreenFd());
  kk::PosixFileSystem fileSystem;
  const kk::RunOutcome outcome = kk::RunProgram(
      port, fileSystem,
      [](std::function<void()> redraw) {
        return std::make_unique<kk::PosixKeySource>(STDIN_FILENO, std::move(redraw));
      },
      texts.windowTooSmall);
  fullWindow.GiveBack();
  // The shell's prompt gets a line of its own unless the cursor is at the start of one.
  session.HandBack(!outcome.cursorInFirstColumn);
  return outcome.exitStatus;
}
