#pragma once
// One run of the dialogue on a platform's terminal, keys and file system:
// the model, the writer and the services wired the same way everywhere.

#include <functional>
#include <memory>
#include <string_view>

#include "files/file_system.h"
#include "keys/key.h"
#include "screen/terminal_port.h"

namespace kk {

// How a run left the screen, for handing the terminal back.
struct RunOutcome {
  int exitStatus = 0;
  bool cursorInFirstColumn = true;  // false: the shell's prompt needs a line end first
};

// Makes the platform's key source; `redraw` repaints the whole screen from the
// model (after a resize, or when the program takes the terminal again).
using KeySourceMaker = std::function<std::unique_ptr<KeySource>(std::function<void()> redraw)>;

// Shows the model on `port`, reads keys from what `makeKeys` makes (dropped,
// with a beep for each burst, while the window is too small for the screen,
// and none of them taken once it is large enough again), opens files
// through `fileSystem`, runs the main flow and tells how it ended.
// `tooSmallNotice` stands in the window while it is too small;
// `typedInputName` (code page 437) stands typed at the question for the
// input name.
RunOutcome RunProgram(TerminalPort& port, FileSystem& fileSystem, const KeySourceMaker& makeKeys,
                      std::string_view tooSmallNotice, std::string_view typedInputName = {});

}  // namespace kk
