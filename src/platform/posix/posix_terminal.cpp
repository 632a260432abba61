#include "platform/posix/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <initializer_list>

#include "base/pause_until.h"
#include "base/run_end.h"
#include "platform/posix/posix_signals.h"
#include "platform/posix/posix_terminal_hold.h"

namespace kk {

termios RawModes(const termios& original, long disabledChar) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl+C still raises SIGINT
  const auto disabled = static_cast<cc_t>(disabledChar);
  raw.c_cc[VQUIT] = disabled;  // Ctrl+\ must not dump the program
  // Ctrl+Z stops the program as a stop from another process does: the
  // handler hands the terminal back first. It never reaches the dialogue.
  raw.c_cc[VSUSP] = kSuspendKey;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void OpenClosedStandardDescriptors() noexcept {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is `fd` itself, since those below it are open.
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

namespace {

// The output terminal opened once more: a descriptor of the run's own whose
// writes never wait, without touching the one the shell shares. -1 when the
// output is no terminal or cannot be opened again.
int OpenScreenDescriptor(int outputFd) noexcept {
  if (!isatty(outputFd)) return -1;
  char path[256];
  if (ttyname_r(outputFd, path, sizeof path) != 0) return -1;
  int fd;
  do {
    fd = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteBlocks(int fd) noexcept {
  const int flags = fcntl(fd, F_GETFL);
  return flags < 0 || (flags & O_NONBLOCK) == 0;
}

// Waits until `fd` takes bytes or a signal arrives.
void WaitForRoom(int fd) noexcept {
  pollfd waits[2] = {{fd, POLLOUT, 0}, {SignalWakeupFd(), POLLIN, 0}};
  if (poll(waits, 2, -1) > 0 && waits[1].revents != 0) DrainSignalWakeup();
}

bool SignalPending() noexcept { return PendingSignal().load(std::memory_order_relaxed) != 0; }

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd)
    : outputFd_(outputFd), screenFd_(OpenScreenDescriptor(outputFd)) {
  termios original{};
  int terminalFd = -1;
  if (isatty(inputFd) && tcgetattr(inputFd, &original) == 0) {
    saved_ = original;
    terminalFd = inputFd;
    long disabled = fpathconf(inputFd, _PC_VDISABLE);
    if (disabled < 0) disabled = 0;
    raw_ = RawModes(original, disabled);
  } else if (isatty(outputFd)) {
    terminalFd = outputFd;  // only to ask whether the terminal is ours
  }
  OpenTerminalHold(terminalFd, ScreenFd(), saved_ ? &*saved_ : nullptr, raw_ ? &*raw_ : nullptr);
  InstallSignalHandlers();
  // In the background the terminal stays as it is; the first read stops the
  // program, and it takes the terminal when it is continued in front.
  TakeTerminal();
  active_ = true;
}

TerminalSession::~TerminalSession() {
  HandBack(false);
  if (screenFd_ >= 0) close(screenFd_);
}

void TerminalSession::HandBack(bool newLineFirst) noexcept {
  if (!active_) return;
  active_ = false;
  CloseTerminalHold(newLineFirst);
}

PosixTerminalPort::PosixTerminalPort(int outputFd)
    : outputFd_(outputFd), blocks_(WriteBlocks(outputFd)) {}

// A descriptor that may block is asked first and given at most PIPE_BUF
// bytes, which a pipe with room takes without waiting.
void PosixTerminalPort::Write(std::string_view bytes) {
  while (!bytes.empty() && !SignalPending()) {
    if (blocks_) WaitForRoom(outputFd_);
    const std::size_t size = blocks_ && bytes.size() > PIPE_BUF ? PIPE_BUF : bytes.size();
    const ssize_t written = write(outputFd_, bytes.data(), size);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      WaitForRoom(outputFd_);
    } else if (written == 0 || errno != EINTR) {
      return;
    }
  }
}

std::optional<WindowSize> PosixTerminalPort::Size() {
  winsize size{};
  if (!isatty(outputFd_) || ioctl(outputFd_, TIOCGWINSZ, &size) != 0) return std::nullopt;
  // A terminal that reports no size at all is taken to be large enough.
  if (size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
  return WindowSize{size.ws_col, size.ws_row};
}

void PosixTerminalPort::Pause(int milliseconds) {
  PauseInterruptibly(milliseconds, [](auto left) {
    pollfd wake{SignalWakeupFd(), POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left) + 1) > 0) DrainSignalWakeup();
  });
}

}  // namespace kk
