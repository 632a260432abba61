// The signal that ends a run: the first one noted decides the status.

#include "base/run_end.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

TEST(NoteSignal, TheFirstSignalStaysUntilItIsTaken) {
  PendingSignal().store(0);
  NoteSignal(15);
  NoteSignal(1);
  EXPECT_EQ(PendingSignal().load(), 15);
  try {
    ThrowIfInterrupted();
    ADD_FAILURE() << "a pending signal must end the run";
  } catch (const Interrupted& interrupted) {
    EXPECT_EQ(interrupted.signal, 15);
  }
  PendingSignal().store(0);
  NoteSignal(2);
  EXPECT_EQ(PendingSignal().load(), 2);
  PendingSignal().store(0);
}

}  // namespace
}  // namespace kk
