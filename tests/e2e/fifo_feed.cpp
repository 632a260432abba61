#include "e2e/fifo_feed.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kk::e2e {

FifoFeed::FifoFeed(const std::string& path, std::string line, int batchLines,
                   std::chrono::milliseconds pause)
    : line_(std::move(line)) {
  if (::mkfifo(path.c_str(), 0600) != 0) return;
  // Both ends here: the program's open finds a writer at once, and reads
  // wait for the feed instead of meeting the end.
  handle_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (handle_ < 0) return;
  ready_ = true;
  feeder_ = std::thread([this, batchLines, pause] { Feed(batchLines, pause); });
}

FifoFeed::~FifoFeed() { Finish(); }

void FifoFeed::Feed(int batchLines, std::chrono::milliseconds pause) {
  std::string batch;
  for (int n = 0; n < batchLines; ++n) batch += line_;
  for (int done = 0; !stop_ && done != limit_; ++done) {
    std::size_t at = 0;
    while (at < batch.size()) {
      // A program that no longer reads leaves the pipe full: once told to
      // finish, the feed gives up on it instead of waiting for good.
      pollfd room{handle_, POLLOUT, 0};
      if (::poll(&room, 1, 100) == 0) {
        if (stop_) break;
        continue;
      }
      const ssize_t put = ::write(handle_, batch.data() + at, batch.size() - at);
      if (put < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (put <= 0) break;
      at += static_cast<std::size_t>(put);
    }
    if (at < batch.size()) break;
    written_ += static_cast<std::uint64_t>(batchLines);
    std::this_thread::sleep_for(pause);
  }
  // The program meets the end of its input once the last writer is gone.
  ::close(handle_);
}

std::uint64_t FifoFeed::Finish() {
  stop_ = true;
  if (feeder_.joinable()) feeder_.join();
  return written_;
}

}  // namespace kk::e2e
