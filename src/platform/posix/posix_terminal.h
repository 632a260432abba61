#pragma once
// Taking over the terminal for the run and handing it back, and the POSIX
// side of the terminal writer.

#include <termios.h>

#include <optional>
#include <string_view>

#include "screen/terminal_port.h"

namespace kk {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is
// closed, so that no descriptor opened later (the wake-up pipe, a file) takes
// a standard one's place. Called before anything else.
void OpenClosedStandardDescriptors() noexcept;

// While it lives, the keyboard terminal is in raw mode (keys one by one, no
// echo; the interrupt key still raises SIGINT, Ctrl+Z raises SIGTSTP, the
// quit key does nothing), the signal handlers are in place and the cursor is
// hidden; Ctrl+Z or a stop from another process hands all of it back until
// the program is continued. No alternate screen: the last screen stays
// visible after the end.
class TerminalSession {
 public:
  TerminalSession(int inputFd, int outputFd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Restores the saved modes, the default colours and a visible cursor; with
  // `newLineFirst`, the cursor first goes to the start of the next line. Safe
  // to call more than once.
  void HandBack(bool newLineFirst) noexcept;

  // Where the screen is written: a descriptor of the output terminal of the
  // run's own that never blocks, or the output itself where the terminal
  // cannot be opened again (and for output that is no terminal).
  int ScreenFd() const noexcept { return screenFd_ >= 0 ? screenFd_ : outputFd_; }

 private:
  std::optional<termios> saved_;
  std::optional<termios> raw_;
  int outputFd_;
  int screenFd_ = -1;  // opened here, closed at the end
  bool active_ = false;
};

// The key that suspends the run, whatever the terminal had for it: Ctrl+Z.
inline constexpr cc_t kSuspendKey = 0x1A;

// The terminal modes of a run, derived from the modes found at the start.
termios RawModes(const termios& original, long disabledChar);

// Writes to a descriptor; a terminal that went away swallows the output. A
// terminal that takes no output (a stalled connection, a paused emulator)
// holds a write only until a signal arrives: then the rest is dropped and
// the run goes on to its end.
class PosixTerminalPort : public TerminalPort {
 public:
  explicit PosixTerminalPort(int outputFd);
  void Write(std::string_view bytes) override;
  std::optional<WindowSize> Size() override;
  void Pause(int milliseconds) override;

 private:
  int outputFd_;
  bool blocks_;  // a write may wait inside the system
};

}  // namespace kk
