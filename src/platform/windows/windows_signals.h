#pragma once
// The program's answers to the console's control events and to a crash.
// Ctrl+C, Ctrl+Break, closing the window, logoff and shutdown only note a
// stop in PendingSignal and set the stop event, so that the run ends through
// the main flow; a crash or an abort hands the console back and then goes on
// as it would have.

#include "platform/windows/windows_console_state.h"

namespace kk {

// The signal numbers a stop is reported with, as on Linux (exit status
// 128 + number).
inline constexpr int kHangUpSignal = 1;      // the window was closed
inline constexpr int kInterruptSignal = 2;   // Ctrl+C or Ctrl+Break
inline constexpr int kTerminateSignal = 15;  // logoff or shutdown

// The signal number a console control event stops the run with; 0 for an
// event the program leaves to the system.
int SignalForControlEvent(unsigned long controlEvent) noexcept;

// Installs the control handler, the crash filter and the abort handler;
// `saved` is what a crash or an abort restores.
void InstallStopHandlers(const ConsoleState& saved);

// The batch mode's control handler: Ctrl+C, Ctrl+Break, closing the window,
// logoff and shutdown note a stop as in the dialogue, so that the record
// being written is completed and the run ends with 128 + n. Ctrl+C that the
// caller left ignored stays ignored.
void InstallBatchStopHandler();

// Takes the handlers away again: the console is handed back, and from now on
// a control event does what it would do to any program.
void DisarmConsoleRestore() noexcept;

// A manual-reset event (a HANDLE) that is set once a stop is pending and
// stays set, for the waits.
void* StopEvent() noexcept;

}  // namespace kk
