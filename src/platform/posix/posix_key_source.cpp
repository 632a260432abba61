#include "platform/posix/posix_key_source.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "base/run_end.h"
#include "platform/posix/posix_signals.h"

namespace kk {
namespace {

constexpr std::size_t kReadSize = 256;  // bytes taken from the input per read

}  // namespace

PosixKeySource::PosixKeySource(int inputFd, std::function<void()> onRedraw)
    : inputFd_(inputFd), onRedraw_(std::move(onRedraw)) {}

Key PosixKeySource::NextKey() {
  for (;;) {
    ThrowIfInterrupted();
    if (TakeRedrawRequest() && onRedraw_) onRedraw_();
    if (auto key = decoder_.TakeKey()) return *key;
    if (ended_) throw InputClosed{};
    WaitForBytes();
  }
}

void PosixKeySource::WaitForBytes() {
  pollfd waits[2] = {{inputFd_, POLLIN, 0}, {SignalWakeupFd(), POLLIN, 0}};
  const int timeout = decoder_.AwaitingMore() ? kEscapeTimeoutMs : -1;
  const int ready = poll(waits, 2, timeout);
  if (ready < 0) return;  // a signal: the caller looks at the flags
  if (ready == 0) {
    decoder_.TimeOut();
    return;
  }
  if (waits[1].revents != 0) DrainSignalWakeup();
  if (waits[0].revents != 0) ReadBytes(kReadSize);
}

void PosixKeySource::DropTypedKeys() {
  // Only the bytes there now: a source that never stops (a pipe from a
  // program) must not hold the run here.
  int waiting = 0;
  if (ioctl(inputFd_, FIONREAD, &waiting) != 0) waiting = 0;
  for (auto left = static_cast<std::size_t>(waiting); left > 0 && !ended_;) {
    const std::size_t count = ReadBytes(left);
    if (count == 0) break;
    left -= std::min(count, left);
  }
  decoder_.DropKeys();
}

std::size_t PosixKeySource::ReadBytes(std::size_t most) {
  std::uint8_t buffer[kReadSize];
  const ssize_t count = read(inputFd_, buffer, std::min(most, sizeof buffer));
  if (count > 0) {
    for (ssize_t i = 0; i < count; ++i) decoder_.Feed(buffer[i]);
    return static_cast<std::size_t>(count);
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of a pipe, or a terminal that hung up.
    ended_ = true;
    decoder_.EndOfInput();
  }
  return 0;
}

}  // namespace kk
