#include "platform/posix/posix_window_request.h"

#include <poll.h>

#include <chrono>

#include "base/run_end.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_write.h"
#include "screen/text_screen.h"

namespace kk {
namespace {

// How long the start waits for a window that follows the request.
constexpr std::chrono::milliseconds kFollowWait{250};
// How long the end waits for a terminal that is slow to take the request.
constexpr int kGiveBackWaitMs = 100;

bool TooSmall(const std::optional<WindowSize>& size) {
  return size && (size->columns < TextScreen::kColumns || size->rows < TextScreen::kRows);
}

bool Same(const WindowSize& a, const WindowSize& b) {
  return a.columns == b.columns && a.rows == b.rows;
}

// Waits until the window is large enough, kFollowWait passes or a signal is
// to end the run; a new size arrives as SIGWINCH on the wake-up descriptor.
void WaitForTheWindow(TerminalPort& port) {
  const auto end = std::chrono::steady_clock::now() + kFollowWait;
  while (TooSmall(port.Size()) && PendingSignal().load(std::memory_order_relaxed) == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd wake{SignalWakeupFd(), POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left.count()) + 1) > 0) DrainSignalWakeup();
  }
}

}  // namespace

std::string WindowSizeRequest(WindowSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

FullWindowRequest::FullWindowRequest(TerminalPort& port, int screenFd)
    : port_(port), screenFd_(screenFd) {
  const std::optional<WindowSize> found = port_.Size();
  if (!TooSmall(found)) return;
  old_ = found;
  port_.Write(WindowSizeRequest({TextScreen::kColumns, TextScreen::kRows}));
  WaitForTheWindow(port_);
}

void FullWindowRequest::GiveBack() noexcept {
  if (!old_) return;
  const WindowSize old = *old_;
  old_.reset();
  try {
    const std::optional<WindowSize> now = port_.Size();
    // A terminal that takes no output holds the end for a moment only.
    if (now && !Same(*now, old)) WriteFully(screenFd_, WindowSizeRequest(old), kGiveBackWaitMs);
  } catch (...) {
    // No memory for the request's text: the window keeps the run's size.
  }
}

}  // namespace kk
