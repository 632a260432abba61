#pragma once
// The pause of both terminal ports: the time runs against a deadline, and a
// pending signal ends it at once.

#include <chrono>

#include "base/run_end.h"

namespace kk {

// Returns when less than a millisecond of `milliseconds` is left, throwing
// Interrupted when a signal is pending before a wait. `wait(left)` blocks at most about `left`
// milliseconds and may return early (a signal woke it).
template <typename Wait>
void PauseInterruptibly(int milliseconds, Wait wait) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    ThrowIfInterrupted();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    wait(left);
  }
}

}  // namespace kk
