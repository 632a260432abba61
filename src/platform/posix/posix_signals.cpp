#include "platform/posix/posix_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

#include "base/run_end.h"
#include "platform/posix/posix_terminal_hold.h"

namespace kk {
namespace {

// Plain globals: the handlers may read nothing else.
volatile sig_atomic_t gRedrawRequested = 0;
int gWakeRead = -1;
int gWakeWrite = -1;

// Signals whose default ends the process and that come from outside, not from
// a fault in the program: the run ends through the main flow, which closes
// the files and hands back the terminal.
constexpr int kStopSignals[] = {
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Faults of the program itself (a bad address or instruction, abort, a trap,
// a refused system call): nothing of the run can be trusted any more, so the
// handler restores the terminal and the signal ends the process.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Stop requests from another process; the terminal is handed back first.
constexpr int kJobStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void WakeWaits() noexcept {
  if (gWakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(gWakeWrite, &byte, 1);
}

extern "C" void OnStopSignal(int signal) {
  const int savedErrno = errno;
  NoteSignal(signal);
  WakeWaits();
  errno = savedErrno;
}

extern "C" void OnResize(int) {
  const int savedErrno = errno;
  gRedrawRequested = 1;
  WakeWaits();
  errno = savedErrno;
}

// Taking the terminal again (when it is ours) asks the main flow to repaint.
void RetakeTerminal() noexcept {
  if (TakeTerminal()) {
    gRedrawRequested = 1;
    WakeWaits();
  }
}

extern "C" void OnContinue(int) {
  const int savedErrno = errno;
  RetakeTerminal();
  errno = savedErrno;
}

// Stops the process as the signal's default would, with the terminal handed
// back meanwhile. The kernel drops the stop for a process group that no shell
// watches; the run then simply goes on.
extern "C" void OnJobStop(int signal) {
  const int savedErrno = errno;
  HandBackTerminal();
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  struct sigaction ours {};
  sigaction(signal, &byDefault, &ours);
  raise(signal);  // pending: the signal is blocked while its handler runs
  sigset_t justThis;
  sigemptyset(&justThis);
  sigaddset(&justThis, signal);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &justThis, &before);  // stopped here until continued
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(signal, &ours, nullptr);
  RetakeTerminal();
  errno = savedErrno;
}

extern "C" void OnFatalSignal(int signal) {
  HandBackTerminal();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // The job-control handlers must not run inside each other.
  for (int jobSignal : {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) sigaddset(&action.sa_mask, jobSignal);
  // No SA_RESTART: a blocked poll or read must return so the wait sees the flag.
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void HandleRealTimeSignals() {
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Handle(signal, OnStopSignal, 0);
#endif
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

void InstallSignalHandlers() {
  OpenWakeupPipe();
  for (int signal : kStopSignals) Handle(signal, OnStopSignal, 0);
  HandleRealTimeSignals();
  Handle(SIGWINCH, OnResize, SA_RESTART);
  for (int signal : kJobStopSignals) Handle(signal, OnJobStop, 0);
  Handle(SIGCONT, OnContinue, 0);
  for (int signal : kFatalSignals)
    Handle(signal, OnFatalSignal, static_cast<int>(SA_RESETHAND | SA_NODEFER));
  // A closed pipe and a file beyond the size limit show as failing writes.
  Handle(SIGPIPE, SIG_IGN, 0);
  Handle(SIGXFSZ, SIG_IGN, 0);
}

void InstallBatchSignalHandlers() {
  for (int signal : kStopSignals) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    Handle(signal, OnStopSignal, 0);
  }
  Handle(SIGPIPE, SIG_IGN, 0);
  Handle(SIGXFSZ, SIG_IGN, 0);
}

int SignalWakeupFd() noexcept { return gWakeRead; }

void DrainSignalWakeup() noexcept {
  if (gWakeRead < 0) return;
  char buffer[64];
  while (read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

bool TakeRedrawRequest() noexcept {
  if (gRedrawRequested == 0) return false;
  gRedrawRequested = 0;
  return true;
}

}  // namespace kk
