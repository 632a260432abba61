#pragma once
// The terminal as a run holds it (its modes, the hidden cursor, the colours),
// taken and handed back from the main flow and from signal handlers alike.
// Every function here is async-signal-safe and holds off the job-control
// signals (stop and continue) while it works.

#include <termios.h>

namespace kk {

// Where the terminal is and what its two states are: `saved` are the modes
// found at the start, `raw` those of the run; both null when the input is no
// terminal (then only the cursor and the colours change). `terminalFd` is
// asked who owns the terminal; -1 when neither side is one. Opens the hold.
void OpenTerminalHold(int terminalFd, int outputFd, const termios* saved,
                      const termios* raw) noexcept;

// Puts the run's modes in place and hides the cursor; the screen itself is
// repainted by the main flow. Does nothing once the hold is closed, or while
// another process group owns the terminal (a job in the background must not
// touch it). True when the terminal is held afterwards.
bool TakeTerminal() noexcept;

// Puts back the saved modes, the default colours and a visible cursor, when
// the terminal is held and still owned by the program's process group.
void HandBackTerminal() noexcept;

// Hands the terminal back for good: no later TakeTerminal takes it again.
// With `newLineFirst` the terminal's cursor goes to the start of the next
// line first, so that the shell's prompt gets a line of its own.
void CloseTerminalHold(bool newLineFirst) noexcept;

}  // namespace kk
