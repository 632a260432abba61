#pragma once
// The pause of both terminal ports: the time runs against a deadline, and a
// pending signal ends it at once.

#include <chrono>

#include "base/run_end.h"

namespace kk {

// Returns when less than a millisecond of `milliseconds` is left, throwing
// Interrupted when a signal is pending before a wait. `wait(left)` blocks at
// most about `left` milliseconds and may return early (a signal woke it).
// `now` reads the clock (the steady clock; tests pass a clock of their own).
template <typename Wait, typename Now = std::chrono::steady_clock::time_point (*)()>
void PauseInterruptibly(int milliseconds, Wait wait, Now now = &std::chrono::steady_clock::now) {
  const auto end = now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    ThrowIfInterrupted();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now()).count();
    if (left <= 0) return;
    wait(left);
  }
}

}  // namespace kk
