// koordkonv: the command line, then the services of a run on a POSIX terminal, and the main flow.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "dialogue/main_flow.h"
#include "files/text_files.h"
#include "keys/guarded_key_source.h"
#include "keys/keyboard.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_key_source.h"
#include "platform/posix/posix_terminal.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"
#include "startup/command_line.h"

namespace {

std::optional<std::string_view> TerminalType() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return std::nullopt;
  return term;
}

}  // namespace

int main(int argc, char** argv) {
  kk::OpenClosedStandardDescriptors();
  // Settled before anything touches the terminal.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kk::StartDecision start = kk::DecideStart(arguments, TerminalType(), KK_VERSION);
  if (!start.runDialogue) {
    std::fputs(start.standardOutput.c_str(), stdout);
    std::fputs(start.standardError.c_str(), stderr);
    return start.exitStatus;
  }
  kk::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  kk::PosixTerminalPort port(STDOUT_FILENO);
  kk::TerminalWriter writer(port);
  kk::TextScreen screen;
  screen.SetObserver(&writer);
  kk::PosixKeySource keys(STDIN_FILENO, [&writer] { writer.Redraw(); });
  // While the window is too small for the screen, keys typed blind are dropped.
  kk::GuardedKeySource seenKeys(
      keys, [&writer] { return writer.ShowingNotice(); }, [&screen] { screen.Beep(); });
  kk::Keyboard keyboard(screen, seenKeys);
  kk::PosixFileSystem fileSystem;
  kk::TextFiles files(fileSystem);
  kk::ConsoleServices console{screen, keyboard, files};
  const int status = kk::RunMainFlow(console);
  screen.SetObserver(nullptr);
  // The terminal's cursor stands where the model's does: the shell's prompt
  // gets a line of its own unless the cursor is at the start of one.
  session.HandBack(screen.CursorPosition().column != 1);
  return status;
}
