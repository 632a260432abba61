/*
 * Starts a program on a pseudo-terminal of its own and plays its user: keys go in at the master
 * side, and what comes back is fed to a screen model that the tests look at. Under Wine the screen
 * comes through a pipe instead, and the terminal carries just the keys. Nothing is read in the
 * background: Pump moves the output, and the waits call it, so the screen changes only while a
 * test waits. The child's end is collected once and kept in ended_ and end_, so later waits and
 * the destructor do not reap it again. RunWithPipes is the counterpart without a terminal.
 */
#include "e2e/pty_session.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace kk::e2e {
namespace {

// Groups first: once the user is changed, the groups can no longer be.
bool BecomeUser(int user) {
  // One number serves as user and group id. The first call that is refused ends the chain, and
  // StartProgram then leaves with 124.
  const auto id = static_cast<uid_t>(user);
  return setgroups(0, nullptr) == 0 && setgid(static_cast<gid_t>(id)) == 0 && setuid(id) == 0;
}

}  // namespace

PtySession::PtySession(const std::string& directory, int rows, int columns,
                       std::string_view typedAhead, int user)
    : PtySession(directory, [&] {
        PtyStart start;
        start.rows = rows;
        start.columns = columns;
        start.typedAhead = typedAhead;
        start.user = user;
        return start;
      }()) {}

PtySession::PtySession(const std::string& directory, const PtyStart& start)
    : screen_(start.rows, start.columns), launcher_(start.launcher) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(start.rows);
  size.ws_col = static_cast<unsigned short>(start.columns);
  // openpty and login_tty, as forkpty does, but with the slave's modes read
  // before the program can change them.
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  tcgetattr(slave_, &startModes_);
  if (launcher_.UnderWine()) {
    // Close-on-exec keeps both ends out of the started program; the copy that dup2 later puts on
    // standard output loses the flag and stays open.
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    output_ = output[0];
    outputEnd_ = output[1];
  }
  // Written before the fork, so the keys already wait in the terminal when the program first
  // reads.
  WriteKeys(start.typedAhead);
  if (start.asJob) {
    StartJob(directory, start);
  } else {
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
      close(master_);
      // Makes the slave the controlling terminal of a new session and the child's three standard
      // streams. Setup failures have their own exit codes: 124 for user or inner fork, 125 for
      // terminal or output, 126 for the folder.
      if (login_tty(slave_) != 0) _exit(125);
      StartProgram(directory, start);
    }
    program_ = child_;
  }
  // The parent's copy of the write end must go, or reading the pipe would never report its end.
  if (outputEnd_ >= 0) close(outputEnd_);
  outputEnd_ = -1;
}

// Runs in the forked child and does not return. The user is changed before the folder is entered,
// so that user's rights decide whether it can be.
void PtySession::StartProgram(const std::string& directory, const PtyStart& start) {
  if (start.user != kSameUser && !BecomeUser(start.user)) _exit(124);
  if (chdir(directory.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (start.fileSizeLimit >= 0) {
    // Soft and hard limit are equal, so an unprivileged program cannot raise it again. A negative
    // limit sets none.
    const auto limit = static_cast<rlim_t>(start.fileSizeLimit);
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
  }
  if (outputEnd_ >= 0 && dup2(outputEnd_, STDOUT_FILENO) < 0) _exit(125);
  // Closed last, since the list may name standard streams that the steps before have just set up.
  for (int fd : start.closedDescriptors) close(fd);
  ExecProgram(launcher_, start.arguments, start.locale.value_or(TerminalLocale(launcher_)));
}

// The child leads the session, as a shell does; the program runs in its own
// process group in front, and the child ends as the program ended.
void PtySession::StartJob(const std::string& directory, const PtyStart& start) {
  // The program is a grandchild here, so its process id has to be sent back through this pipe.
  int report[2];
  if (pipe(report) != 0) throw std::runtime_error("pipe failed");
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    close(master_);
    close(report[0]);
    if (login_tty(slave_) != 0) _exit(125);
    const pid_t program = fork();
    if (program < 0) _exit(124);
    if (program == 0) {
      close(report[1]);
      setpgid(0, 0);
      // Taking the terminal from the background: the stop it brings is held off.
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      // An ignored signal would stay ignored across exec, so the default is put back before the
      // program starts.
      signal(SIGTTOU, SIG_DFL);
      StartProgram(directory, start);
    }
    // Set on both sides of the fork: whichever process runs first, the group exists before it is
    // needed.
    setpgid(program, program);
    [[maybe_unused]] const ssize_t sent = write(report[1], &program, sizeof program);
    close(report[1]);
    int status = 0;
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    const int ended = WTERMSIG(status);
    // The child dies of the same signal, so that WaitForExit sees the program's own end: after
    // SIGSEGV (11) it gives {false, 11}. The exit with 128 + 11 = 139 is reached only if the
    // signal does not kill.
    signal(ended, SIG_DFL);
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_UNBLOCK, &all, nullptr);
    kill(getpid(), ended);
    _exit(128 + ended);
  }
  // With this copy closed, a child that fails before reporting makes the read return 0 instead of
  // waiting forever.
  close(report[1]);
  if (read(report[0], &program_, sizeof program_) != static_cast<ssize_t>(sizeof program_)) {
    program_ = -1;
  }
  close(report[0]);
  if (program_ <= 0) throw std::runtime_error("the job did not start");
}

PtySession::~PtySession() {
  if (!ended_ && child_ > 0) {
    // As a job the program is a process of its own, which killing the child would not end.
    if (program_ > 0 && program_ != child_) kill(program_, SIGKILL);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (output_ >= 0) close(output_);
}

// The terminal's line mode being off is the sign that Wine's console has begun to read key by key.
bool PtySession::ConsoleReadsKeys() const {
  termios modes{};
  return tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
}

void PtySession::Type(std::string_view bytes) {
  if (launcher_.UnderWine()) WaitUntil([&] { return ConsoleReadsKeys(); });
  WriteKeys(bytes);
}

// A write may take only part of the bytes, so the rest is offered again; on an error the rest is
// dropped.
void PtySession::WriteKeys(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtySession::Pump(int waitMs) {
  // The screen comes from the terminal, or under Wine from the pipe.
  pollfd outputs[2] = {{master_, POLLIN, 0}, {output_, POLLIN, 0}};
  // Without a pipe output_ is -1 and only the terminal is polled. A timeout and an error both just
  // return, and the callers' loops try again.
  if (poll(outputs, output_ >= 0 ? 2 : 1, waitMs) <= 0) return;
  char buffer[8192];
  for (const pollfd& output : outputs) {
    if (output.fd < 0 || output.revents == 0) continue;
    const ssize_t count = read(output.fd, buffer, sizeof buffer);
    if (count <= 0) {
      // The pipe's last writer has gone; the terminal stays for the modes.
      if (output.fd == output_ && count == 0) CloseOutputPipe();
      continue;
    }
    // Under Wine the terminal gets only Wine's own messages, not the screen.
    if (output.fd == master_ && launcher_.UnderWine()) continue;
    screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
  }
}

void PtySession::CloseOutputPipe() {
  close(output_);
  output_ = -1;
}

bool PtySession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + launcher_.Allow(timeout);
  // The condition is tested before the deadline, so what the last Pump brought still counts. Under
  // Wine the limit is tripled: 5 seconds become 15.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Pump(20);
  }
  return true;
}

bool PtySession::WaitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return screen_.Shows(utf8); }, timeout);
}

ChildEnd PtySession::WaitForExitAfterTheMessage(std::chrono::milliseconds timeout) {
  if (launcher_.UnderWine()) {
    // Without the message there is no key to press, but the exit is still waited for, with the
    // full timeout once more.
    if (!WaitForText("Weiter mit einer Taste \u2026", timeout)) return WaitForExit(timeout);
    Type("x");
  }
  return WaitForExit(timeout);
}

ChildEnd PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  if (ended_) return end_;
  const auto end = std::chrono::steady_clock::now() + launcher_.Allow(timeout);
  int status = 0;
  while (waitpid(child_, &status, WNOHANG) == 0) {
    // On a timeout the child keeps running and ended_ stays false, so a later call can wait again.
    if (std::chrono::steady_clock::now() > end) return end_;
    // Reading goes on during the wait: a program whose output nobody takes would block in its
    // write and never exit.
    Pump(20);
  }
  // The slave stays open here, so the last bytes are read without waiting.
  for (int i = 0; i < 100; ++i) {
    // Each round takes up to 8192 bytes from each source until nothing is ready; the 100 rounds
    // bound the loop if something keeps writing.
    pollfd outputs[2] = {{master_, POLLIN, 0}, {output_, POLLIN, 0}};
    if (poll(outputs, output_ >= 0 ? 2 : 1, 0) <= 0) break;
    Pump(0);
  }
  ended_ = true;
  end_ = EndOfStatus(status);
  return end_;
}

// Goes to the program itself, which in a job is not child_.
void PtySession::SendSignal(int signal) { kill(program_, signal); }

bool PtySession::WaitUntilStopped(std::chrono::milliseconds timeout) {
  const std::string statPath = "/proc/" + std::to_string(program_) + "/stat";
  return WaitUntil(
      [&] {
        // Opened anew for each check, to read the present state.
        std::ifstream stat(statPath);
        std::string pid;
        std::string name;
        char state = '?';
        stat >> pid >> name >> state;  // the program's name holds no blank
        return state == 'T';
      },
      timeout);
}

void PtySession::WriteAsShell(std::string_view bytes) {
  [[maybe_unused]] const ssize_t written = write(slave_, bytes.data(), bytes.size());
}

void PtySession::StallOutput() {
  // The slave opened once more, so that only this descriptor never waits.
  const int filler = open(ttyname(slave_), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  if (filler < 0) throw std::runtime_error("the terminal cannot be opened again");
  // The kernel moves bytes on to the master's own buffer a moment after
  // they are written: full means that a pause freed no room.
  const std::string block(4096, '.');
  for (int emptyRounds = 0; emptyRounds < 2;) {
    bool took = false;
    while (write(filler, block.data(), block.size()) > 0) took = true;
    // Two rounds in a row must take nothing. With took, took, none, none the loop ends after the
    // fourth.
    emptyRounds = took ? 0 : emptyRounds + 1;
    std::this_thread::sleep_for(50ms);
  }
  close(filler);
}

// Unlike WaitForExit it never calls Pump, so a terminal filled by StallOutput stays full and the
// program has to end without its output being read.
bool PtySession::WaitForExitUnread(std::chrono::milliseconds timeout) {
  if (ended_) return true;
  const auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(child_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  ended_ = true;
  end_ = EndOfStatus(status);
  return true;
}

int PtySession::TypedUnread() const {
  int unread = 0;
  // -1 tells a failed query from an empty queue, which gives 0.
  return ioctl(slave_, FIONREAD, &unread) == 0 ? unread : -1;
}

bool PtySession::SignalWaiting(int signal) const {
  std::ifstream status("/proc/" + std::to_string(program_) + "/status");
  // The masks are hexadecimal with signal n at bit n - 1: SIGTERM (15) is 4000. SigPnd holds what
  // waits for the thread, ShdPnd what waits for the whole process.
  const unsigned long long bit = 1ull << (signal - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigPnd:", 0) != 0 && line.rfind("ShdPnd:", 0) != 0) continue;
    if ((std::stoull(line.substr(7), nullptr, 16) & bit) != 0) return true;
  }
  return false;
}

void PtySession::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The new size is in place in the terminal and in the screen model before the signal, so the
  // redraw it causes meets both.
  ioctl(master_, TIOCSWINSZ, &size);
  screen_.Resize(rows, columns);
  kill(program_, SIGWINCH);
}

termios PtySession::Modes() const {
  termios modes{};
  // Asked through the slave, which this object keeps open, so the modes can still be read after
  // the program has ended.
  tcgetattr(slave_, &modes);
  return modes;
}

ChildEnd EndOfStatus(int status) {
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return {false, WTERMSIG(status)};
  return {};
}

ChildEnd RunWithPipes(const std::string& directory, std::string_view input, std::string& output,
                      std::chrono::milliseconds timeout, const Launcher& launcher) {
  int toChild[2];
  int fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    // A write end left open in the child would keep it from ever seeing the end of its input.
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    ExecProgram(launcher, {});
  }
  close(toChild[0]);
  close(fromChild[1]);
  // A child that ends without reading would otherwise kill the test program with SIGPIPE. Set
  // after the fork, so the child does not inherit it; it stays set in the test program.
  signal(SIGPIPE, SIG_IGN);
  [[maybe_unused]] const ssize_t sent = write(toChild[1], input.data(), input.size());
  close(toChild[1]);
  const auto end = std::chrono::steady_clock::now() + launcher.Allow(timeout);
  char buffer[8192];
  for (;;) {
    pollfd from{fromChild[0], POLLIN, 0};
    if (std::chrono::steady_clock::now() > end) {
      // A run past its time therefore comes back as {false, SIGKILL}, with the output read so far.
      kill(child, SIGKILL);
      break;
    }
    if (poll(&from, 1, 20) <= 0) continue;
    const ssize_t count = read(fromChild[0], buffer, sizeof buffer);
    if (count <= 0) break;
    output.append(buffer, static_cast<std::size_t>(count));
  }
  close(fromChild[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return EndOfStatus(status);
}

bool SameModes(const termios& a, const termios& b) {
  // Compared field by field; the line speeds are left out.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace kk::e2e
