#pragma once
// The real program in a pseudo-terminal, its output read back by a terminal
// emulator screen.
//
// Under Wine the pseudo-terminal is the keyboard of Wine's console, which
// turns the bytes typed there into key events; the screen comes from the
// program's standard output on a pipe. Wine's console keeps a cell buffer of
// its own and does not interpret control sequences, so the program's output
// cannot pass through it unchanged.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/launcher.h"
#include "e2e/vterm_screen.h"

namespace kk::e2e {

using namespace std::chrono_literals;

// How a child ended: its exit status, or 128 + the signal that killed it.
struct ChildEnd {
  bool exited = false;  // false: killed by a signal
  int status = -1;      // exit status, or the signal number
};

// The user a session's program runs as: kSameUser keeps this process's.
inline constexpr int kSameUser = -1;

// How the program is started in the terminal.
struct PtyStart {
  int rows = 25;
  int columns = 80;
  std::string_view typedAhead;  // typed on the terminal before the program starts
  // As a shell starts a job: the program in a process group of its own that
  // owns the terminal, under a parent that stays in the session. Only then
  // does a stop signal stop it (a group without such a parent is orphaned).
  bool asJob = false;
  std::vector<int> closedDescriptors;  // closed before the program starts
  std::vector<std::string> arguments;  // after the program's name
  long fileSizeLimit = -1;             // bytes a file may grow to; -1 for no limit
  // Another user id (this process must be root then) runs it as that user,
  // with the group of the same number and no other groups.
  int user = kSameUser;
  Launcher launcher = ProgramUnderTest();
  std::optional<ChildLocale> locale;  // nullopt: TerminalLocale(launcher)
};

class PtySession {
 public:
  // Starts the program in `directory` with a window of `rows` x `columns`;
  // `typedAhead` is typed on the terminal before the program starts. A
  // `user` id other than kSameUser (this process must be root then) runs it
  // as that user, with the group of the same number and no other groups.
  PtySession(const std::string& directory, int rows = 25, int columns = 80,
             std::string_view typedAhead = {}, int user = kSameUser);
  PtySession(const std::string& directory, const PtyStart& start);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types on the terminal. Under Wine it first waits until Wine's console
  // reads the terminal key by key: keys typed before that would be taken by
  // the terminal's line editing, which no Windows console has.
  void Type(std::string_view bytes);
  // Pumps the output until `done` holds or `timeout` passes; returns `done`.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);
  bool WaitForText(std::string_view utf8, std::chrono::milliseconds timeout = 10s);
  // Waits for the program to end, reading its output to the last byte.
  ChildEnd WaitForExit(std::chrono::milliseconds timeout = 10s);
  // WaitForExit for a run that ends with a message to read. Under Wine the
  // console is the program's alone, as after a double-click in Explorer:
  // the program says it waits for a key, and ends only after this types one.
  ChildEnd WaitForExitAfterTheMessage(std::chrono::milliseconds timeout = 10s);
  void SendSignal(int signal);
  // Pumps the output until the program is stopped; false after `timeout`.
  bool WaitUntilStopped(std::chrono::milliseconds timeout = 10s);
  // Writes to the terminal as another program on it (the shell) would.
  void WriteAsShell(std::string_view bytes);
  // Sets the window size on the pty and tells the program with SIGWINCH.
  void Resize(int rows, int columns);
  // Typed bytes the program has not read yet (nor dropped).
  int TypedUnread() const;
  // Whether `signal` was sent to the program and is not yet taken (false
  // also once the program has ended).
  bool SignalWaiting(int signal) const;
  // Fills the terminal's output as a terminal that stopped reading leaves it
  // (a stalled connection): the program's next writes find no room.
  void StallOutput();
  // Waits for the program to end without reading its output, so that a
  // stalled terminal stays stalled; false after `timeout`.
  bool WaitForExitUnread(std::chrono::milliseconds timeout);
  // How the program ended, once a wait has seen the end.
  const ChildEnd& End() const { return end_; }

  // The terminal modes as the program left them (tcgetattr on the slave).
  termios Modes() const;
  // The modes the pty had before the program started.
  const termios& StartModes() const { return startModes_; }
  const VtermScreen& Screen() const { return screen_; }

 private:
  void Pump(int waitMs);
  void WriteKeys(std::string_view bytes);
  void CloseOutputPipe();
  // Under Wine: whether its console has set the terminal to read key by key.
  bool ConsoleReadsKeys() const;
  [[noreturn]] void StartProgram(const std::string& directory, const PtyStart& start);
  void StartJob(const std::string& directory, const PtyStart& start);

  VtermScreen screen_;
  Launcher launcher_;
  int master_ = -1;
  int output_ = -1;     // the program's standard output under Wine
  int slave_ = -1;      // kept open to read the modes, also after the end
  pid_t child_ = -1;    // the process the session waits for
  pid_t program_ = -1;  // the program itself: the child, or the child's child in a job
  int outputEnd_ = -1;  // its writing end, for the child
  termios startModes_{};
  bool ended_ = false;
  ChildEnd end_;
};

// Runs the program in `directory` with standard input and output on pipes:
// `input` is written and the pipe closed; everything it prints is returned in
// `output`.
ChildEnd RunWithPipes(const std::string& directory, std::string_view input, std::string& output,
                      std::chrono::milliseconds timeout = 10s,
                      const Launcher& launcher = ProgramUnderTest());

// How a child ended, from the status waitpid gave.
ChildEnd EndOfStatus(int status);

// The same terminal modes, field by field that matters to a shell.
bool SameModes(const termios& a, const termios& b);

}  // namespace kk::e2e
