/*
 * Starts the program in a child process and hands back how it ended, with its standard output and
 * standard error kept apart. The public functions fill in the parameters of Run, which makes the
 * pipes, forks, feeds standard input, collects both outputs and reaps the child. The child first
 * arranges its streams and user; StartChild then sets the directory and TERM and turns it into the
 * program. When ReadBoth reports that the time is over, Run kills the child.
 */
#include "e2e/argument_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace kk::e2e {
namespace {

[[noreturn]] void StartChild(const std::string& directory,
                             const std::vector<std::string>& arguments,
                             const std::optional<std::string>& term, const Launcher& launcher,
                             const ChildLocale& locale) {
  // A child that cannot get ready leaves with 126, which the caller sees as an ordinary exit.
  // _exit skips the exit handlers and stream buffers that fork copied from the parent.
  if (chdir(directory.c_str()) != 0) _exit(126);
  if (term) {
    setenv("TERM", term->c_str(), 1);
  } else {
    unsetenv("TERM");
  }
  ExecProgram(launcher, arguments, locale);
}

// Reads both pipes to their ends, or until `timeout` passes.
bool ReadBoth(int outFd, int errFd, ArgumentRun& run, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  pollfd pipes[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* targets[2] = {&run.standardOutput, &run.standardError};
  char buffer[8192];
  while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
    // Checked before each poll, which waits 20 ms at most, so the limit is noticed even when
    // neither pipe brings anything. What was read until then stays in `run`.
    if (std::chrono::steady_clock::now() > end) return false;
    if (poll(pipes, 2, 20) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: a closed write end may show as POLLHUP alone, and it
      // takes the read that returns 0 to retire the pipe.
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      const ssize_t count = read(pipes[i].fd, buffer, sizeof buffer);
      if (count <= 0) {
        pipes[i].fd = -1;  // poll skips it from now on
      } else {
        targets[i]->append(buffer, static_cast<std::size_t>(count));
      }
    }
  }
  return true;
}

// Standard output goes to a pipe that is read back, or to the file at
// `outputPath` when it is given, opened for appending; standard input comes
// from a pipe, or from the file at `inputPath` when it is given.
ArgumentRun Run(const std::string* outputPath, const std::string& directory,
                const std::vector<std::string>& arguments, const std::optional<std::string>& term,
                std::chrono::milliseconds timeout, const Launcher& launcher,
                const ChildLocale& locale = GermanLocale(), std::string_view standardInput = {},
                int user = kSameUser, const std::string* inputPath = nullptr) {
  int in[2];
  int out[2];
  int err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  // Without O_CREAT, so the file must exist already. It is opened before the fork, with the rights
  // of this process and relative to its directory, whatever `user` and `directory` say.
  const int file = outputPath != nullptr ? open(outputPath->c_str(), O_WRONLY | O_APPEND) : -1;
  if (outputPath != nullptr && file < 0) throw std::runtime_error("cannot open " + *outputPath);
  const int source = inputPath != nullptr ? open(inputPath->c_str(), O_RDONLY) : -1;
  if (inputPath != nullptr && source < 0) throw std::runtime_error("cannot open " + *inputPath);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(source >= 0 ? source : in[0], 0);
    dup2(file >= 0 ? file : out[1], 1);
    dup2(err[1], 2);
    // The child must give up its copy of in[1], or the program would never see the end of its
    // standard input. The test on 2 spares the three streams just set and passes over the -1 of a
    // file not asked for.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], file, source}) {
      if (fd > 2) close(fd);
    }
    // Groups go first and the user last: once setuid has given up root, setgroups and setgid would
    // be refused.
    if (user != kSameUser && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(user)) != 0 ||
                              setuid(static_cast<uid_t>(user)) != 0)) {
      _exit(126);
    }
    StartChild(directory, arguments, term, launcher, locale);
  }
  close(in[0]);
  // Within a pipe's room, so that it is all there before the program reads.
  if (standardInput.size() > 65536) throw std::runtime_error("standard input too long");
  // A program that ends without reading (a usage error) may close the pipe
  // first: that is its answer, not the test's failure. The child is started
  // already, so it keeps the signal disposition it was given.
  const auto previous = signal(SIGPIPE, SIG_IGN);
  const bool written = standardInput.empty() ||
                       write(in[1], standardInput.data(), standardInput.size()) ==
                           static_cast<ssize_t>(standardInput.size()) ||
                       errno == EPIPE;
  signal(SIGPIPE, previous);
  if (!written) throw std::runtime_error("standard input not written");
  // Closing in[1] ends the program's input; a copy of out[1] or err[1] left open here would keep
  // ReadBoth from ever seeing an end.
  for (int fd : {in[1], out[1], err[1]}) close(fd);
  if (file >= 0) close(file);
  if (source >= 0) close(source);
  ArgumentRun run;
  // Read before waiting: a program that writes more than a pipe holds blocks until someone reads.
  // With `outputPath` the out pipe has no writer left and ends at once, so standardOutput stays
  // empty.
  if (!ReadBoth(out[0], err[0], run, launcher.Allow(timeout))) kill(child, SIGKILL);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An exit with 2 gives {true, 2}; a run killed for its time gives {false, 9}, the number of
  // SIGKILL.
  if (WIFEXITED(status)) run.end = {true, WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) run.end = {false, WTERMSIG(status)};
  return run;
}

}  // namespace

ArgumentRun RunWithArguments(const std::string& directory,
                             const std::vector<std::string>& arguments,
                             const std::optional<std::string>& term,
                             std::chrono::milliseconds timeout, const Launcher& launcher) {
  return Run(nullptr, directory, arguments, term, timeout, launcher);
}

ArgumentRun RunWithLocale(const std::string& directory, const std::vector<std::string>& arguments,
                          const ChildLocale& locale, std::chrono::milliseconds timeout,
                          const Launcher& launcher) {
  return Run(nullptr, directory, arguments, std::nullopt, timeout, launcher, locale);
}

ArgumentRun RunWithInput(const std::string& directory, const std::vector<std::string>& arguments,
                         std::string_view standardInput, int user,
                         std::chrono::milliseconds timeout, const Launcher& launcher) {
  return Run(nullptr, directory, arguments, std::nullopt, timeout, launcher, GermanLocale(),
             standardInput, user);
}

ArgumentRun RunWithInputFrom(const std::string& inputPath, const std::string& directory,
                             const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout, const Launcher& launcher) {
  // The empty text only fills the place before `user`: the child reads the file, and the in pipe
  // goes unused.
  return Run(nullptr, directory, arguments, std::nullopt, timeout, launcher, GermanLocale(), {},
             kSameUser, &inputPath);
}

ArgumentRun RunWithOutputInto(const std::string& outputPath, const std::string& directory,
                              const std::vector<std::string>& arguments,
                              const std::optional<std::string>& term,
                              std::chrono::milliseconds timeout, const Launcher& launcher) {
  return Run(&outputPath, directory, arguments, term, timeout, launcher);
}

}  // namespace kk::e2e
