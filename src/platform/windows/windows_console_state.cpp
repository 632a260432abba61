/*
 * Takes a snapshot of both console handles and later writes it back. The flags set while saving
 * decide what restoring touches, so the mode of a redirected handle is never used. Saving leaves
 * sendResetSequence false; the caller turns it on.
 */
#include "platform/windows/windows_console_state.h"

#include "platform/windows/windows_api.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

// Reset colours before the line end, so that a scrolled-in line gets the
// console's own background rather than the run's.
constexpr char kNewLine[] = "\x1b[0m\r\n";

void WriteConstant(void* output, const char* bytes, DWORD size) noexcept {
  DWORD written = 0;
  WriteFile(output, bytes, size, &written, nullptr);
}

}  // namespace

ConsoleState SaveConsoleState(void* input, void* output) noexcept {
  ConsoleState state;
  state.input = input;
  state.output = output;
  DWORD mode = 0;
  // GetConsoleMode fails for a file or pipe, which is how a redirected handle is told from a
  // console.
  if (input != nullptr && GetConsoleMode(input, &mode)) {
    state.inputIsConsole = true;
    state.inputMode = mode;
  }
  if (output != nullptr && GetConsoleMode(output, &mode)) {
    state.outputIsConsole = true;
    state.outputMode = mode;
    CONSOLE_CURSOR_INFO cursor{};
    if (GetConsoleCursorInfo(output, &cursor)) {
      state.haveCursor = true;
      state.cursorSize = cursor.dwSize;
      state.cursorVisible = cursor.bVisible != FALSE;
    }
  }
  return state;
}

void RestoreConsoleState(const ConsoleState& saved, bool newLineFirst) noexcept {
  // Sent while the run's output mode still holds, since the saved mode may not interpret
  // sequences.
  if (saved.sendResetSequence && saved.output != nullptr) {
    // sizeof counts the closing NUL, so kNewLine is 7 and 6 bytes go out.
    if (newLineFirst) WriteConstant(saved.output, kNewLine, sizeof kNewLine - 1);
    WriteConstant(saved.output, term::kRestoreSequence, sizeof term::kRestoreSequence - 1);
  }
  if (saved.outputIsConsole) {
    SetConsoleMode(saved.output, saved.outputMode);
    // Follows the reset sequence, so a cursor found hidden at the start ends hidden again.
    if (saved.haveCursor) {
      const CONSOLE_CURSOR_INFO cursor{saved.cursorSize, saved.cursorVisible ? TRUE : FALSE};
      SetConsoleCursorInfo(saved.output, &cursor);
    }
  }
  if (saved.inputIsConsole) SetConsoleMode(saved.input, saved.inputMode);
}

}  // namespace kk
