#pragma once
// Ways a run ends that are not part of the dialogue: the keyboard input ran
// out, or a signal asked the program to stop. Both travel as exceptions to
// the main flow, which closes the files and hands back the terminal.

#include <atomic>

namespace kk {

// Standard input ended (a pipe that closed); the program ends with status 1.
struct InputClosed {};

// The interrupt key or a termination signal; the program ends with
// status 128 + signal.
struct Interrupted {
  int signal;
};

// Set by the signal handlers (0 while none is pending). Long-running loops and
// blocking waits poll it through ThrowIfInterrupted.
std::atomic<int>& PendingSignal() noexcept;

// Notes `signal` as the one that ends the run, unless one is pending already:
// the first signal decides the exit status. Safe in a signal handler.
void NoteSignal(int signal) noexcept;

// Throws Interrupted when a signal is pending.
void ThrowIfInterrupted();

}  // namespace kk
