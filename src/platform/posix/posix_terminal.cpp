#include "platform/posix/posix_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "base/run_end.h"
#include "platform/posix/posix_signals.h"
#include "screen/terminal_codes.h"

namespace kk {

termios RawModes(const termios& original, long disabledChar) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl+C still raises SIGINT
  const auto disabled = static_cast<cc_t>(disabledChar);
  raw.c_cc[VQUIT] = disabled;  // Ctrl+\ must not dump the program
  raw.c_cc[VSUSP] = disabled;  // Ctrl+Z must not stop it with the terminal in raw mode
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

TerminalSession::TerminalSession(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd) {
  termios original{};
  if (isatty(inputFd_) && tcgetattr(inputFd_, &original) == 0) saved_ = original;
  InstallSignalHandlers(inputFd_, outputFd_, saved_ ? &*saved_ : nullptr);
  if (saved_) {
    long disabled = fpathconf(inputFd_, _PC_VDISABLE);
    if (disabled < 0) disabled = 0;
    const termios raw = RawModes(*saved_, disabled);
    // Not TCSAFLUSH: keys typed while the program starts are kept, in order.
    tcsetattr(inputFd_, TCSANOW, &raw);
  }
  WriteFully(outputFd_, term::kHideCursor);
  active_ = true;
}

TerminalSession::~TerminalSession() { HandBack(); }

void TerminalSession::HandBack() noexcept {
  if (!active_) return;
  active_ = false;
  WriteFully(outputFd_, term::kRestoreSequence);
  if (saved_) tcsetattr(inputFd_, TCSADRAIN, &*saved_);
  DisarmTerminalRestore();
}

bool WriteFully(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd waitFor{fd, POLLOUT, 0};
      poll(&waitFor, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

void PosixTerminalPort::Write(std::string_view bytes) { WriteFully(outputFd_, bytes); }

std::optional<WindowSize> PosixTerminalPort::Size() {
  winsize size{};
  if (!isatty(outputFd_) || ioctl(outputFd_, TIOCGWINSZ, &size) != 0) return std::nullopt;
  // A terminal that reports no size at all is taken to be large enough.
  if (size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
  return WindowSize{size.ws_col, size.ws_row};
}

void PosixTerminalPort::Pause(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    ThrowIfInterrupted();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    pollfd wake{SignalWakeupFd(), POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left) + 1) > 0) DrainSignalWakeup();
  }
}

}  // namespace kk
