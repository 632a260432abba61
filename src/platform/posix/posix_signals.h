#pragma once
// The program's signal handlers. Every signal whose default ends the process
// ends the run with the terminal handed back: a signal from outside notes
// itself in PendingSignal and wakes the waits, so the main flow ends the run;
// a fault of the program restores the terminal and lets the signal end the
// process. A stop request hands the terminal back before the process stops,
// and after it is continued the terminal is taken again and a redraw asked.

namespace kk {

// Installs every handler, ignores SIGPIPE and SIGXFSZ (they show as failing
// writes), and opens the wake-up descriptor. The terminal they hand back and
// take again is the one of OpenTerminalHold.
void InstallSignalHandlers();

// The batch mode's handlers: a signal from outside whose default ends the
// process notes itself in PendingSignal, so that the record being written is
// completed and the run ends with 128 + n; one the caller left ignored (a
// job started in the background) stays ignored. SIGPIPE and SIGXFSZ are
// ignored: they show as failing writes, and a message that cannot be written
// never stops a conversion.
void InstallBatchSignalHandlers();

// A descriptor that becomes readable when a handled signal arrives, for poll;
// -1 before InstallSignalHandlers.
int SignalWakeupFd() noexcept;
// Empties the wake-up descriptor.
void DrainSignalWakeup() noexcept;

// True once after the window changed size or the program took the terminal
// back after a stop: the whole screen must be painted again.
bool TakeRedrawRequest() noexcept;

}  // namespace kk
