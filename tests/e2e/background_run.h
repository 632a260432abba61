#pragma once
// The real program started with its keys on a pipe and its screen thrown
// away, left running while the test does something else to it or beside it.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "e2e/pty_session.h"

namespace kk::e2e {

class BackgroundRun {
 public:
  // Starts the program in `directory`; `keys` are written to its standard
  // input, which is then closed.
  BackgroundRun(const std::string& directory, std::string_view keys,
                const Launcher& launcher = ProgramUnderTest());
  // A run still going is killed and reaped.
  ~BackgroundRun();
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  void SendSignal(int signal);
  // True until the program has ended; does not wait.
  bool Running();
  // Waits for the end; a run that outlasts `timeout` is killed, which shows
  // as an end by SIGKILL.
  ChildEnd Wait(std::chrono::milliseconds timeout = 60s);

 private:
  pid_t child_ = -1;
  bool ended_ = false;
  ChildEnd end_;
};

}  // namespace kk::e2e
