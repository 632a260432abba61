#include "dialogue/program_run.h"

#include "dialogue/main_flow.h"
#include "files/text_files.h"
#include "keys/guarded_key_source.h"
#include "keys/keyboard.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"

namespace kk {

RunOutcome RunProgram(TerminalPort& port, FileSystem& fileSystem, const KeySourceMaker& makeKeys) {
  TerminalWriter writer(port);
  TextScreen screen;
  screen.SetObserver(&writer);
  std::unique_ptr<KeySource> keys;
  keys = makeKeys([&writer, &keys] {
    // What was typed while the notice showed was typed blind: it must not
    // answer the question that comes into view now.
    const bool blind = writer.ShowingNotice();
    writer.Redraw();
    if (blind) keys->DropTypedKeys();
  });
  GuardedKeySource seenKeys(
      *keys, [&writer] { return writer.ShowingNotice(); }, [&screen] { screen.Beep(); });
  Keyboard keyboard(screen, seenKeys);
  TextFiles files(fileSystem);
  ConsoleServices console{screen, keyboard, files};
  RunOutcome outcome;
  outcome.exitStatus = RunMainFlow(console);
  screen.SetObserver(nullptr);
  // The terminal's cursor stands where the model's does.
  outcome.cursorInFirstColumn = screen.CursorPosition().column == 1;
  return outcome;
}

}  // namespace kk
