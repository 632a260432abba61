/*
 * Answers stateless queries about standard error's terminal and the steady clock.
 */
#include "platform/posix/posix_standard_streams.h"

#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

namespace kk {

bool StandardErrorIsTerminal() noexcept { return isatty(STDERR_FILENO) == 1; }

int StandardErrorColumns() noexcept {
  winsize size{};
  // 0 also results when a terminal reports no width.
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

std::int64_t SteadyMilliseconds() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Fractions are cut: 2 s and 1,999,999 ns give 2001.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace kk
