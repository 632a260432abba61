#pragma once
// The real program started with arguments and a chosen TERM, its standard
// input an empty pipe and its standard output and error read apart.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_session.h"

namespace kk::e2e {

struct ArgumentRun {
  ChildEnd end;
  std::string standardOutput;
  std::string standardError;
};

// Runs the program in `directory` with `arguments` after its name and TERM
// set to `term` (removed when nullopt); a run that outlasts `timeout` is
// killed.
ArgumentRun RunWithArguments(const std::string& directory,
                             const std::vector<std::string>& arguments,
                             const std::optional<std::string>& term,
                             std::chrono::milliseconds timeout = 10s,
                             const Launcher& launcher = ProgramUnderTest());

// As RunWithArguments, with the locale variables of `locale` and TERM unset.
ArgumentRun RunWithLocale(const std::string& directory, const std::vector<std::string>& arguments,
                          const ChildLocale& locale, std::chrono::milliseconds timeout = 10s,
                          const Launcher& launcher = ProgramUnderTest());

// As RunWithArguments without TERM, with `standardInput` (at most 64 KiB) on
// standard input, as the user `user` (this process must be root for another
// one than kSameUser).
ArgumentRun RunWithInput(const std::string& directory, const std::vector<std::string>& arguments,
                         std::string_view standardInput, int user = kSameUser,
                         std::chrono::milliseconds timeout = 10s,
                         const Launcher& launcher = ProgramUnderTest());

// As RunWithArguments without TERM, with standard input opened on the file
// at `inputPath` instead of a pipe, as the shell's < opens it.
ArgumentRun RunWithInputFrom(const std::string& inputPath, const std::string& directory,
                             const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeout = 10s,
                             const Launcher& launcher = ProgramUnderTest());

// As RunWithArguments, with standard output opened for appending (as the
// shell's >> opens it) on the file at `outputPath` (a device such as
// /dev/full) instead of a pipe; `standardOutput` stays empty.
ArgumentRun RunWithOutputInto(const std::string& outputPath, const std::string& directory,
                              const std::vector<std::string>& arguments,
                              const std::optional<std::string>& term,
                              std::chrono::milliseconds timeout = 10s,
                              const Launcher& launcher = ProgramUnderTest());

}  // namespace kk::e2e
