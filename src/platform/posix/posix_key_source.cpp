#include "platform/posix/posix_key_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "base/run_end.h"
#include "platform/posix/posix_signals.h"

namespace kk {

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
  if (waits[0].revents == 0) return;
  std::uint8_t buffer[256];
  const ssize_t count = read(inputFd_, buffer, sizeof buffer);
  if (count > 0) {
    for (ssize_t i = 0; i < count; ++i) decoder_.Feed(buffer[i]);
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of a pipe, or a terminal that hung up.
    ended_ = true;
    decoder_.EndOfInput();
  }
}

}  // namespace kk
