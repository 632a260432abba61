#pragma once
// The console settings the program changes for a run: found at the start,
// put back on every way out.

namespace kk {

// Handles are the system's HANDLE values, kept as void* so that this header
// needs no system header.
struct ConsoleState {
  void* input = nullptr;
  void* output = nullptr;
  bool inputIsConsole = false;
  bool outputIsConsole = false;
  unsigned long inputMode = 0;
  unsigned long outputMode = 0;
  bool haveCursor = false;
  unsigned long cursorSize = 0;
  bool cursorVisible = true;
  // Whether the output takes control sequences, so that the colours and the
  // cursor are reset with them before the modes go back.
  bool sendResetSequence = false;
};

// The settings of the two handles now; a handle that is no console is noted
// as such and left alone.
ConsoleState SaveConsoleState(void* input, void* output) noexcept;

// Resets the colours and shows the cursor, then puts back the modes and the
// cursor shape; with `newLineFirst` the cursor first goes to the start of the
// next line. Takes no memory and no lock, so a crash handler on any thread
// may call it.
void RestoreConsoleState(const ConsoleState& saved, bool newLineFirst = false) noexcept;

}  // namespace kk
