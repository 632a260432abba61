// koordkonv: the services of a run on a POSIX terminal, and the main flow.

#include <unistd.h>

#include "dialogue/main_flow.h"
#include "files/text_files.h"
#include "keys/guarded_key_source.h"
#include "keys/keyboard.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_key_source.h"
#include "platform/posix/posix_terminal.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"

int main() {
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
  session.HandBack();
  return status;
}
