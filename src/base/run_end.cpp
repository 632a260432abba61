#include "base/run_end.h"

namespace kk {

std::atomic<int>& PendingSignal() noexcept {
  static std::atomic<int> pending{0};
  return pending;
}

void ThrowIfInterrupted() {
  const int signal = PendingSignal().load(std::memory_order_relaxed);
  if (signal != 0) throw Interrupted{signal};
}

}  // namespace kk
