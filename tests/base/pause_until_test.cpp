#include "base/pause_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace kk {
namespace {

using Clock = std::chrono::steady_clock;

TEST(PauseInterruptibly, WaitsOutTheTimeInWaitsNoLongerThanWhatIsLeft) {
  // A wait that returns early, as after a signal that was not a stop.
  std::vector<long long> asked;
  const auto start = Clock::now();
  PauseInterruptibly(30, [&](auto left) {
    asked.push_back(static_cast<long long>(left));
    const auto until = Clock::now() + std::chrono::milliseconds(left) / 3;
    while (Clock::now() < until) {
    }
  });
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(29));
  ASSERT_GE(asked.size(), 2u) << "an early return is waited again";
  EXPECT_LE(asked.front(), 30);
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_LE(asked[i], asked[i - 1]);
}

TEST(PauseInterruptibly, APendingSignalEndsItBeforeAnyWait) {
  PendingSignal().store(15);
  int waits = 0;
  try {
    PauseInterruptibly(10'000, [&](auto) { ++waits; });
    ADD_FAILURE() << "no Interrupted";
  } catch (const Interrupted& stop) {
    EXPECT_EQ(stop.signal, 15);
  }
  PendingSignal().store(0);
  EXPECT_EQ(waits, 0);
}

TEST(PauseInterruptibly, NoTimeAtAllReturnsWithoutWaiting) {
  int waits = 0;
  PauseInterruptibly(0, [&](auto) { ++waits; });
  EXPECT_EQ(waits, 0);
}

}  // namespace
}  // namespace kk
