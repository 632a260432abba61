// Keys from a descriptor: what DropTypedKeys takes away, and what it leaves.

#include "platform/posix/posix_key_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "base/run_end.h"

namespace kk {
namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    CloseWriteEnd();
    if (read >= 0) close(read);
  }
  void Put(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t written = ::write(write, bytes.data(), bytes.size());
  }
  void CloseWriteEnd() {
    if (write >= 0) close(write);
    write = -1;
  }
};

std::string Show(const Key& key) {
  return key.leftArrow ? "<Left>" : "<" + std::to_string(key.code) + ">";
}

std::string KeysUntilTheEnd(KeySource& keys) {
  std::string shown;
  try {
    for (int k = 0; k < 64; ++k) shown += Show(keys.NextKey());
  } catch (const InputClosed&) {
    shown += "<closed>";
  }
  return shown;
}

TEST(PosixKeySourceDrop, DropsTheKeysHeldAndTheBytesWaitingButNotLaterOnes) {
  Pipe pipe;
  ASSERT_GE(pipe.read, 0);
  PosixKeySource keys(pipe.read, nullptr);
  pipe.Put("ab\x1b[");
  EXPECT_EQ(Show(keys.NextKey()), "<97>");  // "b" and the cut sequence are held now
  pipe.Put("cd");                           // waiting in the pipe
  keys.DropTypedKeys();
  pipe.Put("x\r");
  pipe.CloseWriteEnd();
  EXPECT_EQ(KeysUntilTheEnd(keys), "<120><13><closed>");
}

// Nothing there: the drop returns at once instead of waiting for a key.
TEST(PosixKeySourceDrop, ReturnsAtOnceWhenNothingWaits) {
  Pipe pipe;
  ASSERT_GE(pipe.read, 0);
  PosixKeySource keys(pipe.read, nullptr);
  keys.DropTypedKeys();
  pipe.Put("y");
  pipe.CloseWriteEnd();
  EXPECT_EQ(KeysUntilTheEnd(keys), "<121><closed>");
}

}  // namespace
}  // namespace kk
