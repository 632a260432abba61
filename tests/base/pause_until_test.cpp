#include "base/pause_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace kk {
namespace {

using Clock = std::chrono::steady_clock;

TEST(PauseInterruptibly, WaitsOutTheTimeInWaitsNoLongerThanWhatIsLeft) {
  // A clock that moves only in the waits, and a wait that returns after a
  // third of its time, as after a signal that was not a stop.
  Clock::time_point time{};
  std::vector<long long> asked;
  PauseInterruptibly(
      30,
      [&](auto left) {
        asked.push_back(static_cast<long long>(left));
        time += std::chrono::nanoseconds(std::chrono::milliseconds(left)) / 3;
      },
      [&] { return time; });
  ASSERT_GE(asked.size(), 2u) << "an early return is waited again";
  EXPECT_EQ(asked.front(), 30);
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_LE(asked[i], asked[i - 1]);
  // It returns once less than a millisecond is left, and not before.
  const auto waited = time - Clock::time_point{};
  EXPECT_GT(waited, std::chrono::milliseconds(29));
  EXPECT_LE(waited, std::chrono::milliseconds(30));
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
