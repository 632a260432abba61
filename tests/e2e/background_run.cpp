/*
 * Starts a program with its keys on a pipe and keeps track of the child until it is reaped. A
 * child can be reaped only once, so Running and Wait both store the result in end_ and set ended_.
 * Later calls, signals and the destructor look at ended_ first and leave the process number alone.
 */
#include "e2e/background_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace kk::e2e {
BackgroundRun::BackgroundRun(const std::string& directory, std::string_view keys,
                             const Launcher& launcher) {
  int toChild[2];
  if (pipe(toChild) != 0) throw std::runtime_error("pipe failed");
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(toChild[0], 0);
    dup2(nothing, 1);
    close(toChild[0]);
    close(toChild[1]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    ExecProgram(launcher, {});
  }
  close(toChild[0]);
  // A program that ends before its keys are written would otherwise take the test process down
  // with SIGPIPE; now the write just fails.
  signal(SIGPIPE, SIG_IGN);
  // The keys of a dialogue fit a pipe's buffer: the write does not wait.
  [[maybe_unused]] const ssize_t sent = write(toChild[1], keys.data(), keys.size());
  close(toChild[1]);
}

BackgroundRun::~BackgroundRun() {
  if (ended_ || child_ <= 0) return;
  kill(child_, SIGKILL);
  int status = 0;
  waitpid(child_, &status, 0);
}

void BackgroundRun::SendSignal(int signal) {
  if (!ended_) kill(child_, signal);
}

bool BackgroundRun::Running() {
  if (ended_) return false;
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) == 0) return true;
  ended_ = true;
  end_ = EndOfStatus(status);
  return false;
}

ChildEnd BackgroundRun::Wait(std::chrono::milliseconds timeout) {
  if (ended_) return end_;
  const auto end = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(child_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child_, SIGKILL);
      // The blocking wait fills `status` with the kill, which EndOfStatus then turns into the
      // result.
      waitpid(child_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(2ms);
  }
  ended_ = true;
  end_ = EndOfStatus(status);
  return end_;
}

}  // namespace kk::e2e
