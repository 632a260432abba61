// koordkonv: the services of a run in a Windows console, and the main flow.

#include <cstdio>

#include "dialogue/main_flow.h"
#include "files/text_files.h"
#include "keys/keyboard.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_console.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_key_source.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"

namespace {

// The exit status of a start on a console that cannot show the screen.
constexpr int kUnusableConsole = 2;

}  // namespace

int main() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  kk::ConsoleSession session(input, output);
  if (!session.ShowsControlSequences()) {
    session.HandBack();
    std::fputs(
        "koordkonv: this console cannot show the program's screen "
        "(Windows 10 version 1809 or later is needed).\n",
        stderr);
    return kUnusableConsole;
  }
  kk::WindowsConsolePort port(output);
  kk::TerminalWriter writer(port);
  kk::TextScreen screen;
  screen.SetObserver(&writer);
  kk::WindowsKeySource keys(input, [&writer] { writer.Redraw(); });
  kk::Keyboard keyboard(screen, keys);
  kk::WindowsFileSystem fileSystem;
  kk::TextFiles files(fileSystem);
  kk::ConsoleServices console{screen, keyboard, files};
  const int status = kk::RunMainFlow(console);
  screen.SetObserver(nullptr);
  session.HandBack();
  return status;
}
