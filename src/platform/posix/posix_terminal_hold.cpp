#include "platform/posix/posix_terminal_hold.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "platform/posix/posix_write.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

// Plain globals: signal handlers may read nothing else.
int gTerminalFd = -1;
int gOutputFd = -1;
termios gSavedModes{};
termios gRawModes{};
volatile sig_atomic_t gHaveModes = 0;
volatile sig_atomic_t gOpen = 0;
// Whether the terminal may differ from how it was found: set before the
// first change of a take, cleared only after the last step of a hand-back,
// so that a fault signal at any instant between restores what was changed.
volatile sig_atomic_t gTouched = 0;

// How long each piece of the restore waits for a terminal that takes no
// output, so that a run ended by a signal still ends at once.
constexpr int kWriteWaitMs = 100;

// Reset colours before the line end, so that a scrolled-in line gets the
// terminal's own background rather than the run's.
constexpr char kNewLine[] = "\x1b[0m\r\n";

// Blocks the stop and continue signals for its lifetime, so that a handler
// never sees the hold half switched.
class JobSignalsHeldOff {
 public:
  JobSignalsHeldOff() noexcept {
    sigset_t jobSignals;
    sigemptyset(&jobSignals);
    for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) sigaddset(&jobSignals, signal);
    sigprocmask(SIG_BLOCK, &jobSignals, &previous_);
  }
  ~JobSignalsHeldOff() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  JobSignalsHeldOff(const JobSignalsHeldOff&) = delete;
  JobSignalsHeldOff& operator=(const JobSignalsHeldOff&) = delete;

 private:
  sigset_t previous_{};
};

void WriteConstant(std::string_view bytes) noexcept {
  if (gOutputFd >= 0) WriteFully(gOutputFd, bytes, kWriteWaitMs);
}

// Without a terminal there is no owner to ask: the output is taken as ours.
bool OwnedByUs() noexcept { return gTerminalFd < 0 || tcgetpgrp(gTerminalFd) == getpgrp(); }

// TCSANOW, never TCSADRAIN: the run changes no output mode, and a drain
// would wait for good on a terminal that stopped reading.
void LetGo() noexcept {
  WriteConstant(term::kRestoreSequence);
  if (gHaveModes) tcsetattr(gTerminalFd, TCSANOW, &gSavedModes);
  gTouched = 0;
}

}  // namespace

void OpenTerminalHold(int terminalFd, int outputFd, const termios* saved,
                      const termios* raw) noexcept {
  const JobSignalsHeldOff heldOff;
  gTerminalFd = terminalFd;
  gOutputFd = outputFd;
  gHaveModes = 0;
  if (saved != nullptr && raw != nullptr) {
    gSavedModes = *saved;
    gRawModes = *raw;
    gHaveModes = 1;
  }
  gTouched = 0;
  gOpen = 1;
}

bool TakeTerminal() noexcept {
  const int savedErrno = errno;
  const JobSignalsHeldOff heldOff;
  bool taken = false;
  if (gOpen && OwnedByUs()) {
    gTouched = 1;
    // Not TCSAFLUSH: keys typed meanwhile are kept, in order.
    if (gHaveModes) tcsetattr(gTerminalFd, TCSANOW, &gRawModes);
    WriteConstant(term::kHideCursor);
    taken = true;
  } else {
    gTouched = 0;  // in the background the terminal's state is another's
  }
  errno = savedErrno;
  return taken;
}

void HandBackTerminal() noexcept {
  const int savedErrno = errno;
  const JobSignalsHeldOff heldOff;
  if (gTouched && OwnedByUs()) LetGo();
  errno = savedErrno;
}

void CloseTerminalHold(bool newLineFirst) noexcept {
  const JobSignalsHeldOff heldOff;
  gOpen = 0;
  if (gTouched && OwnedByUs()) {
    if (newLineFirst) WriteConstant(kNewLine);
    LetGo();
  }
}

}  // namespace kk
