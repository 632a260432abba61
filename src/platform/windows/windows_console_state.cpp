#include "platform/windows/windows_console_state.h"

#include "platform/windows/windows_api.h"
#include "screen/terminal_codes.h"

namespace kk {

ConsoleState SaveConsoleState(void* input, void* output) noexcept {
  ConsoleState state;
  state.input = input;
  state.output = output;
  DWORD mode = 0;
  if (input != nullptr && GetConsoleMode(input, &mode)) {
    state.inputIsConsole = true;
    state.inputMode = mode;
  }
  if (output != nullptr && GetConsoleMode(output, &mode)) {
    state.outputIsConsole = true;
    state.outputMode = mode;
    state.outputCodePage = GetConsoleOutputCP();
    CONSOLE_CURSOR_INFO cursor{};
    if (GetConsoleCursorInfo(output, &cursor)) {
      state.haveCursor = true;
      state.cursorSize = cursor.dwSize;
      state.cursorVisible = cursor.bVisible != FALSE;
    }
  }
  return state;
}

void RestoreConsoleState(const ConsoleState& saved) noexcept {
  if (saved.sendResetSequence && saved.output != nullptr) {
    DWORD written = 0;
    WriteFile(saved.output, term::kRestoreSequence, sizeof term::kRestoreSequence - 1, &written,
              nullptr);
  }
  if (saved.outputIsConsole) {
    SetConsoleMode(saved.output, saved.outputMode);
    if (saved.outputCodePage != 0) SetConsoleOutputCP(saved.outputCodePage);
    if (saved.haveCursor) {
      const CONSOLE_CURSOR_INFO cursor{saved.cursorSize, saved.cursorVisible ? TRUE : FALSE};
      SetConsoleCursorInfo(saved.output, &cursor);
    }
  }
  if (saved.inputIsConsole) SetConsoleMode(saved.input, saved.inputMode);
}

}  // namespace kk
