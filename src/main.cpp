// koordkonv: the services of a run on a POSIX terminal, and the main flow.

#include <unistd.h>

#include "dialogue/main_flow.h"
#include "files/text_files.h"
#include "keys/keyboard.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_key_source.h"
#include "platform/posix/posix_terminal.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"

int main() {
  kk::OpenClosedStandardDescriptors();
  kk::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  kk::PosixTerminalPort port(STDOUT_FILENO);
  kk::TerminalWriter writer(port);
  kk::TextScreen screen;
  screen.SetObserver(&writer);
  kk::PosixKeySource keys(STDIN_FILENO, [&writer] { writer.Redraw(); });
  kk::Keyboard keyboard(screen, keys);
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
