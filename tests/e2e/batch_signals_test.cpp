// The batch mode under signals and a closed standard error, in the real
// program: a signal that comes while a record is being written lets that
// record be completed, the file's line tells how many records it holds, and
// the call ends with 128 + n; a message that cannot be written stops no
// conversion.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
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
