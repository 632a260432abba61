// The batch mode under signals and a closed standard error, in the real
// program: a signal that comes while a record is being written lets that
// record be completed, the file's line tells how many records it holds, and
// the call ends with 128 + n; a message that cannot be written stops no
// conversion.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/argument_run.h"
#include "e2e/point_1001.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::kKor1001;
using e2e::kPoint1001;
using test::TempFolder;

constexpr const char* kColumns = "1-10,11-23,25-36,37-45";
constexpr const char* kStrace = "/usr/bin/strace";

bool StraceWorks() {
  return access(kStrace, X_OK) == 0 &&
         std::system("/usr/bin/strace -o /dev/null true >/dev/null 2>&1") == 0;
}

std::string Repeated(const std::string& text, int count) {
  std::string all;
  for (int n = 0; n < count; ++n) all += text;
  return all;
}

// strace delivers the signal as the program enters its 50th write request,
// the one of the 50th record: the moment a signal would tear it.
TEST(BatchSignals, ASignalInsideARecordsWriteLetsItBeCompletedAndEndsWith128PlusN) {
  if (!StraceWorks()) GTEST_SKIP() << "strace cannot trace here";
  // The leak checker of a sanitised build refuses to run under a tracer; the
  // program started here inherits this.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const struct {
    const char* name;
    int number;
  } signals[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  for (const auto& s : signals) {
    SCOPED_TRACE(s.name);
    TempFolder folder;
    folder.Write("IN.TXT", Repeated(kPoint1001, 2000));
    folder.Write("NEXT.TXT", kPoint1001);
    e2e::Launcher strace;
    strace.program = kStrace;
    const e2e::ArgumentRun run = e2e::RunWithArguments(
        folder.Path(),
        {"-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e", "trace=pwrite64", "-e",
         std::string("inject=pwrite64:signal=") + s.name + ":when=50", KK_BINARY, "--kor",
         "--columns", kColumns, "IN.TXT", "NEXT.TXT"},
        std::nullopt, std::chrono::seconds(30), strace);
    EXPECT_TRUE(run.end.exited);
    EXPECT_EQ(run.end.status, 128 + s.number) << run.standardError;
    EXPECT_EQ(test::ReadWhole(folder / "IN.KOR"), Repeated(kKor1001, 50));
    EXPECT_EQ(run.standardError,
              "IN.TXT → IN.KOR: unterbrochen nach 50 Punkten\n"
              "Dateien umgewandelt: 0, Punkte geschrieben: 50, Dateien fehlgeschlagen: 1\n");
    EXPECT_FALSE(test::Exists(folder / "NEXT.KOR"));
  }
}

// The input is a pipe that goes silent after 128 lines: the program waits
// in its read with the records written, and a signal ends that wait too.
// The test waits for the records to be in the file, not for time; whatever
// the program is doing when the signal comes, the file holds whole records,
// as many as its line says.
TEST(BatchSignals, ASignalEndsTheWaitForAPipeThatStaysSilent) {
  TempFolder folder;
  int keys[2];
  int errors[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(keys[0], 0);
    dup2(errors[1], 2);
    for (const int fd : {keys[0], keys[1], errors[0], errors[1]}) close(fd);
    signal(SIGTERM, SIG_DFL);
    setenv("LANG", "de_DE.UTF-8", 1);
    if (chdir(folder.Path().c_str()) != 0) _exit(126);
    e2e::ExecProgram(e2e::ProgramUnderTest(),
                     {"--kor", "--columns", kColumns, "--output", "OUT", "-"});
  }
  close(keys[0]);
  close(errors[1]);
  constexpr int kLines = 128;
  const std::string lines = Repeated(kPoint1001, kLines);
  ASSERT_EQ(write(keys[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  const std::string record = kKor1001;
  const std::string path = test::DiskPath(folder / "OUT.KOR").string();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::error_code ignored;
  while (std::filesystem::file_size(path, ignored) != kLines * record.size() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGTERM);
  // A program that stays in its read never closes standard error: killed.
  std::string said;
  pollfd reader{errors[0], POLLIN, 0};
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char buffer[512];
  while (std::chrono::steady_clock::now() < giveUp) {
    if (poll(&reader, 1, 50) <= 0) continue;
    const ssize_t got = read(errors[0], buffer, sizeof buffer);
    if (got <= 0) break;
    said.append(buffer, static_cast<std::size_t>(got));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(keys[1]);
  close(errors[0]);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  const std::string left = test::ReadWhole(folder / "OUT.KOR");
  const std::size_t records = left.size() / record.size();
  EXPECT_GT(records, 0u);
  EXPECT_EQ(left, Repeated(record, static_cast<int>(records)));
  EXPECT_EQ(said, "- → OUT.KOR: unterbrochen nach " + std::to_string(records) + " Punkten\n");
}

// Standard error is a pipe whose reader is gone, as in
// `koordkonv ... 2>&1 >/dev/null | true`: every file is converted all the
// same, and the status says how the files went.
TEST(BatchSignals, AClosedStandardErrorStopsNoConversion) {
  TempFolder folder;
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) folder.Write(name, kPoint1001);
  int gone[2];
  ASSERT_EQ(pipe(gone), 0);
  close(gone[0]);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(gone[1], 2);
    close(gone[1]);
    // As a shell leaves it: the broken pipe's signal at its default.
    signal(SIGPIPE, SIG_DFL);
    if (chdir(folder.Path().c_str()) != 0) _exit(126);
    e2e::ExecProgram(e2e::ProgramUnderTest(),
                     {"--kor", "--columns", kColumns, "A.TXT", "B.TXT", "MISSING.TXT", "C.TXT"});
  }
  close(gone[1]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 53);
  for (const char* name : {"A.KOR", "B.KOR", "C.KOR"}) {
    EXPECT_EQ(test::ReadWhole(folder / name), kKor1001) << name;
  }
}

}  // namespace
}  // namespace kk
