#include "dialogue/program_run.h"

#include "base/run_end.h"
#include "dialogue/keyboard.h"
#include "dialogue/main_flow.h"
#include "files/text_files.h"
#include "keys/guarded_key_source.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"

namespace kk {

RunOutcome RunProgram(TerminalPort& port, FileSystem& fileSystem, const KeySourceMaker& makeKeys,
                      std::string_view tooSmallNotice, std::string_view typedInputName) {
  TerminalWriter writer(port, tooSmallNotice);
  TextScreen screen;
  screen.SetObserver(&writer);
  std::unique_ptr<KeySource> keys;
  keys = makeKeys([&writer, &keys] {
    // What was typed while the notice showed was typed blind: it must not
    // answer the question that comes into view now. Dropped before the
    // screen is drawn, so that a key typed once it shows is kept.
    if (writer.ShowingNotice()) keys->DropTypedKeys();
    writer.Redraw();
  });
  GuardedKeySource seenKeys(
      *keys, [&writer] { return writer.ShowingNotice(); }, [&screen] { screen.Beep(); });
  Keyboard keyboard(screen, seenKeys);
  TextFiles files(fileSystem);
  ConsoleServices console{screen, keyboard, files, typedInputName};
  RunOutcome outcome;
  outcome.exitStatus = RunMainFlow(console);
  if (screen.Cleared()) {
    // The closing clear leaves the window in the user's colours, not the
    // run's light grey on black. A signal now ends the run as during it.
    try {
      writer.ClearInTerminalColours();
    } catch (const Interrupted& interrupted) {
      outcome.exitStatus = 128 + interrupted.signal;
    }
  }
  screen.SetObserver(nullptr);
  // The terminal's cursor stands where the model's does.
  outcome.cursorInFirstColumn = screen.CursorPosition().column == 1;
  return outcome;
}

}  // namespace kk
