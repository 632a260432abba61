/*
 * Loops over write until the bytes are gone, sleeping in poll whenever a non-blocking descriptor
 * is full.
 */
#include "platform/posix/posix_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kk {

bool WriteFully(int fd, std::string_view bytes, int waitMs) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd waitFor{fd, POLLOUT, 0};
      // At -1 a poll cut short by a signal just leads to another write.
      if (poll(&waitFor, 1, waitMs) <= 0 && waitMs >= 0) return false;
    } else {
      return false;  // a terminal that went away
    }
  }
  return true;
}

}  // namespace kk
