#include "base/run_end.h"

namespace kk {

// Handlers may only touch an atomic that needs no lock.
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<int>& PendingSignal() noexcept {
  static std::atomic<int> pending{0};
  return pending;
}

void NoteSignal(int signal) noexcept {
  int none = 0;
  PendingSignal().compare_exchange_strong(none, signal, std::memory_order_relaxed);
}

void ThrowIfInterrupted() {
  const int signal = PendingSignal().load(std::memory_order_relaxed);
  if (signal != 0) throw Interrupted{signal};
}

}  // namespace kk
