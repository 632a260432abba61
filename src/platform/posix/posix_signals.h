#pragma once
// The program's signal handlers. Stop signals only note themselves in
// PendingSignal and wake the waits; fatal signals restore the terminal and end
// the process as the signal would have.

#include <termios.h>

namespace kk {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP (pending stop), SIGWINCH
// (resize request), the fatal signals, and ignores SIGPIPE. `terminalFd` and
// `saved` (may be null) are what a fatal signal restores.
void InstallSignalHandlers(int terminalFd, int outputFd, const termios* saved);

// Stops the fatal handlers from touching the terminal again (it is handed back).
void DisarmTerminalRestore() noexcept;

// A descriptor that becomes readable when a handled signal arrives, for poll;
// -1 before InstallSignalHandlers.
int SignalWakeupFd() noexcept;
// Empties the wake-up descriptor.
void DrainSignalWakeup() noexcept;

// True once for every window resize since the last call.
bool TakeResizeRequest() noexcept;

}  // namespace kk
