#include "platform/posix/posix_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/run_end.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

// Plain globals: the handlers may read nothing else.
volatile sig_atomic_t gResizeRequested = 0;
int gWakeRead = -1;
int gWakeWrite = -1;
int gTerminalFd = -1;
int gOutputFd = -1;
termios gSavedModes{};
volatile sig_atomic_t gRestoreArmed = 0;
volatile sig_atomic_t gHaveSavedModes = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WakeWaits() noexcept {
  if (gWakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(gWakeWrite, &byte, 1);
}

extern "C" void OnStopSignal(int signal) {
  const int savedErrno = errno;
  PendingSignal().store(signal, std::memory_order_relaxed);
  WakeWaits();
  errno = savedErrno;
}

extern "C" void OnResize(int) {
  const int savedErrno = errno;
  gResizeRequested = 1;
  WakeWaits();
  errno = savedErrno;
}

// Only async-signal-safe calls: write, tcsetattr, signal, raise.
extern "C" void OnFatalSignal(int signal) {
  if (gRestoreArmed) {
    if (gOutputFd >= 0) {
      [[maybe_unused]] const ssize_t ignored =
          write(gOutputFd, term::kRestoreSequence, sizeof term::kRestoreSequence - 1);
    }
    if (gHaveSavedModes) tcsetattr(gTerminalFd, TCSANOW, &gSavedModes);
  }
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocked poll or read must return so the wait sees the flag.
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void OpenWakeupPipe() {
  if (gWakeRead >= 0) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
}

}  // namespace

void InstallSignalHandlers(int terminalFd, int outputFd, const termios* saved) {
  OpenWakeupPipe();
  gTerminalFd = terminalFd;
  gOutputFd = outputFd;
  if (saved != nullptr) {
    gSavedModes = *saved;
    gHaveSavedModes = 1;
  }
  gRestoreArmed = 1;
  for (int signal : kStopSignals) Handle(signal, OnStopSignal, 0);
  Handle(SIGWINCH, OnResize, SA_RESTART);
  for (int signal : kFatalSignals)
    Handle(signal, OnFatalSignal, static_cast<int>(SA_RESETHAND | SA_NODEFER));
  Handle(SIGPIPE, SIG_IGN, 0);
}

void DisarmTerminalRestore() noexcept { gRestoreArmed = 0; }

int SignalWakeupFd() noexcept { return gWakeRead; }

void DrainSignalWakeup() noexcept {
  if (gWakeRead < 0) return;
  char buffer[64];
  while (read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

bool TakeResizeRequest() noexcept {
  if (gResizeRequested == 0) return false;
  gResizeRequested = 0;
  return true;
}

}  // namespace kk
