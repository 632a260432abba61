// Every way the real program ends or pauses hands the terminal back as it
// found it: signals at a question and during the conversion, stops and
// continues, closed standard descriptors, a file-size limit.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "e2e/held_write.h"
#include "e2e/point_lines.h"
#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ChildEnd;
using e2e::HeldWrite;
using e2e::PtySession;
using e2e::PtyStart;
using test::TempFolder;
using namespace std::chrono_literals;

using e2e::PointLines;

constexpr std::string_view kRestore = "\x1b[0m\x1b[?25h";
constexpr const char* kLayoutKeys = e2e::kPointLayoutKeys;
constexpr std::uintmax_t kKorLineBytes = e2e::kPointKorLineBytes;

// An input whose conversion is held at one record request (kHeldRequest),
// with many records still to come, so that a signal or stop sent while it is
// held comes during the conversion however fast the machine is.
constexpr int kLongInputLines = 2000;
constexpr int kHeldRequest = 10;

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

bool EndsWith(const std::string& bytes, std::string_view tail) {
  return bytes.size() >= tail.size() &&
         bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0;
}

// Modes, cursor and colours as they were before the program started.
void ExpectHandedBack(const PtySession& program) {
  EXPECT_TRUE(e2e::SameModes(program.Modes(), program.StartModes()));
  EXPECT_TRUE(program.Screen().CursorVisible());
  EXPECT_TRUE(EndsWith(program.Screen().Received(), kRestore));
}

// The run's modes: keys one by one, no echo.
bool RawModes(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

std::vector<std::string> Rows(const PtySession& program) {
  std::vector<std::string> rows;
  for (int row = 1; row <= program.Screen().Rows(); ++row) {
    rows.push_back(program.Screen().RowText(row));
  }
  return rows;
}

// Starts the conversion of a long input and returns once it is held at
// `held`'s request, in the middle of writing OUT.KOR.
void StartLongConversion(PtySession& program, const HeldWrite& held) {
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rkOUT\r");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile l\u00f6schen?"));
  program.Type("n");
  program.Type(kLayoutKeys);
  ASSERT_TRUE(held.WaitUntilHeld());
  // Drawn before the conversion: row 25 blank, cursor hidden (as between two
  // questions too: the screen here may still be behind the program).
  ASSERT_TRUE(program.WaitUntil([&] {
    return program.Screen().RowText(25).find_first_not_of(' ') == std::string::npos &&
           !program.Screen().CursorVisible();
  }));
}

struct SignalCase {
  std::string name;
  int signal;
  bool fatal;  // the signal itself ends the process
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

std::vector<SignalCase> TerminatingSignals() {
  std::vector<SignalCase> cases = {
      {"HUP", SIGHUP, false},       {"INT", SIGINT, false},       {"QUIT", SIGQUIT, false},
      {"TERM", SIGTERM, false},     {"USR1", SIGUSR1, false},     {"USR2", SIGUSR2, false},
      {"ALRM", SIGALRM, false},     {"VTALRM", SIGVTALRM, false}, {"PROF", SIGPROF, false},
      {"XCPU", SIGXCPU, false},     {"IO", SIGIO, false},         {"PWR", SIGPWR, false},
      {"STKFLT", SIGSTKFLT, false}, {"RTMIN", SIGRTMIN, false},   {"RTMAX", SIGRTMAX, false},
      {"SEGV", SIGSEGV, true},      {"BUS", SIGBUS, true},        {"FPE", SIGFPE, true},
      {"ILL", SIGILL, true},        {"ABRT", SIGABRT, true},      {"TRAP", SIGTRAP, true},
      {"SYS", SIGSYS, true},
  };
  return cases;
}

enum class When { AtAQuestion, DuringTheConversion };

class TerminatingSignal : public ::testing::TestWithParam<std::tuple<SignalCase, When>> {};

TEST_P(TerminatingSignal, HandsTheTerminalBackAndEndsWith128PlusItsNumber) {
  const auto& [c, when] = GetParam();
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(when == When::AtAQuestion ? 3 : kLongInputLines));
  const HeldWrite held("OUT.KOR", kHeldRequest);
  PtySession program(folder.Path());
  if (when == When::AtAQuestion) {
    ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
    program.Type("IN");
    ASSERT_TRUE(program.WaitForText("Dateiname eingeben: IN"));
  } else {
    StartLongConversion(program, held);
  }
  program.SendSignal(c.signal);
  held.Release();  // the signal is already pending: it comes before the held record goes
  const ChildEnd end = program.WaitForExit();
  if (c.fatal) {
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(end.status, c.signal);  // the shell shows 128 + the number
  } else {
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.status, 128 + c.signal);
    EXPECT_EQ(program.Screen().CursorColumn(), 1);  // the shell's prompt on a line of its own
  }
  ExpectHandedBack(program);
  if (when == When::DuringTheConversion) {
    // A handled signal lets the record being written go to the file and
    // stops before the next; a fatal one ends the process before it.
    const std::uintmax_t records = c.fatal ? kHeldRequest - 1 : kHeldRequest;
    EXPECT_EQ(SizeOf(folder / "OUT.KOR"), records * kKorLineBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminatingSignal,
                         ::testing::Combine(::testing::ValuesIn(TerminatingSignals()),
                                            ::testing::Values(When::AtAQuestion,
                                                              When::DuringTheConversion)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) == When::AtAQuestion
                                       ? "_AtAQuestion"
                                       : "_DuringTheConversion");
                         });

// What a shell prints while the program is stopped.
constexpr std::string_view kShellLines = "\r\n[1]+  Stopped    koordkonv\r\n$ fg\r\nkoordkonv\r\n";

struct StopCase {
  const char* name;
  int signal;                 // sent from outside, when no key is typed
  bool handsBack;             // false: a stop that no program can catch
  std::string_view key = {};  // typed on the terminal instead of a signal
};

// Stops the program by the key, or by the signal from another process.
void Stop(PtySession& program, const StopCase& c) {
  if (c.key.empty()) {
    program.SendSignal(c.signal);
  } else {
    program.Type(c.key);
  }
}

constexpr std::string_view kCtrlZ = "\x1a";

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopAndContinue : public ::testing::TestWithParam<StopCase> {
 protected:
  // Stops the program, checks the terminal (and `whileStopped`) while it is
  // stopped, lets the shell write on it and continues the program. A program
  // held in a write (`held`) stops there, and is let go once continued.
  void StopWriteAndContinue(PtySession& program, const std::function<void()>& whileStopped = {},
                            const HeldWrite* held = nullptr) {
    const StopCase& c = GetParam();
    const std::size_t before = program.Screen().Received().size();
    Stop(program, c);
    ASSERT_TRUE(program.WaitUntilStopped());
    if (c.handsBack) {
      EXPECT_TRUE(e2e::SameModes(program.Modes(), program.StartModes()));
      // The program may stop before its last bytes are read here.
      // The last bytes before the stop hand the terminal back; the screen
      // here may read bytes drawn before the stop after `before` as well.
      EXPECT_TRUE(program.WaitUntil([&] {
        const std::string& received = program.Screen().Received();
        return received.size() >= before + kRestore.size() && received.ends_with(kRestore);
      }));
      EXPECT_TRUE(program.Screen().Received().ends_with(kRestore));
      EXPECT_TRUE(program.Screen().CursorVisible());
    } else {
      EXPECT_TRUE(RawModes(program.Modes()));
    }
    if (whileStopped) whileStopped();
    program.WriteAsShell(kShellLines);
    ASSERT_TRUE(program.WaitForText("[1]+  Stopped"));
    program.SendSignal(SIGCONT);
    if (held != nullptr) held->Release();
  }
};

PtyStart AsJob() {
  PtyStart start;
  start.asJob = true;
  return start;
}

TEST_P(StopAndContinue, AtAQuestionTheScreenComesBackWholeAndKeysAreTakenOnce) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  PtySession program(folder.Path(), AsJob());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN");
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: IN"));
  const std::vector<std::string> shown = Rows(program);
  const int cursorColumn = program.Screen().CursorColumn();

  StopWriteAndContinue(program);
  // The line entry shows the cursor, behind the typed letters.
  ASSERT_TRUE(program.WaitUntil([&] {
    return Rows(program) == shown && program.Screen().CursorColumn() == cursorColumn &&
           program.Screen().CursorVisible();
  })) << "still on the screen: "
      << program.Screen().RowText(9);
  EXPECT_TRUE(RawModes(program.Modes()));

  program.Type(".TXT\r");
  ASSERT_TRUE(program.WaitForText("Welches Format?"));
  EXPECT_TRUE(program.Screen().Shows("Dateiname eingeben: IN.TXT "));  // no second echo
  program.Type("\x1b");
  EXPECT_EQ(program.WaitForExit().status, 0);
  ExpectHandedBack(program);
}

TEST_P(StopAndContinue, DuringTheConversionItRunsToTheEndAndRepaintsThePreview) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(kLongInputLines));
  const HeldWrite held("OUT.KOR", kHeldRequest);
  PtySession program(folder.Path(), AsJob());
  StartLongConversion(program, held);
  std::vector<std::string> preview = Rows(program);
  preview.pop_back();  // the status row, where the question comes

  StopWriteAndContinue(
      program,
      [&] {
        // Stopped where it was held, with the held record still to come.
        EXPECT_EQ(SizeOf(folder / "OUT.KOR"), (kHeldRequest - 1) * kKorLineBytes);
      },
      &held);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)", 60s));
  ASSERT_TRUE(program.WaitUntil([&] {
    std::vector<std::string> rows = Rows(program);
    rows.pop_back();
    return rows == preview;
  })) << "row 1: "
      << program.Screen().RowText(1);
  EXPECT_TRUE(RawModes(program.Modes()));
  EXPECT_EQ(SizeOf(folder / "OUT.KOR"), kLongInputLines * kKorLineBytes);
  program.Type("n");
  EXPECT_EQ(program.WaitForExit().status, 0);
  ExpectHandedBack(program);
}

const StopCase kStopCases[] = {
    // The suspend key: the terminal raises SIGTSTP, and the key itself is
    // never typed into an answer.
    {"CtrlZ", SIGTSTP, true, kCtrlZ}, {"TSTP", SIGTSTP, true},  {"TTIN", SIGTTIN, true},
    {"TTOU", SIGTTOU, true},          {"STOP", SIGSTOP, false},
};

INSTANTIATE_TEST_SUITE_P(Stops, StopAndContinue, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StopAndContinueOutsideAJob : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopAndContinueOutsideAJob, AStopThatNoShellWatchesDoesNotHaltTheRun) {
  // The program leads its own session here, so its group is orphaned: the
  // stop is dropped, and the terminal is taken again at once.
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  const std::size_t before = program.Screen().Received().size();
  Stop(program, GetParam());
  // Handed back, then taken again: the cursor hidden until the repaint.
  const std::string backAndAgain = std::string(kRestore) + "\x1b[?25l";
  ASSERT_TRUE(program.WaitUntil(
      [&] { return program.Screen().Received().find(backAndAgain, before) != std::string::npos; }));
  program.Type("IN.TXT\r");
  ASSERT_TRUE(program.WaitForText("Welches Format?"));
  EXPECT_TRUE(RawModes(program.Modes()));
  program.Type("\x1b");
  EXPECT_EQ(program.WaitForExit().status, 0);
  ExpectHandedBack(program);
}

INSTANTIATE_TEST_SUITE_P(Stops, StopAndContinueOutsideAJob,
                         ::testing::Values(StopCase{"CtrlZ", SIGTSTP, true, kCtrlZ},
                                           StopCase{"TSTP", SIGTSTP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal that takes no output (a stalled connection): a signal still
// ends the run at once, with the status of the first signal, and the modes
// are handed back without waiting for the terminal.
// Waits for `done` without reading the terminal, which stays full.
bool WaitUnread(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A run at the first question whose terminal has stopped taking output while
// it echoes typed keys.
void StallAtTheFirstQuestion(PtySession& program) {
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.StallOutput();
  program.Type("IN.TXT");  // echoed into a terminal without room
  // Read: the echo, or the restore string after a signal, meets the full
  // terminal.
  ASSERT_TRUE(WaitUnread([&] { return program.TypedUnread() == 0; }));
}

TEST(StalledTerminal, ASignalEndsTheRunAtOnceWithTheFirstSignalsStatus) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  PtySession program(folder.Path());
  StallAtTheFirstQuestion(program);
  program.SendSignal(SIGTERM);
  // Taken before the second is sent: two waiting signals come lowest first.
  ASSERT_TRUE(WaitUnread([&] { return !program.SignalWaiting(SIGTERM); }));
  program.SendSignal(SIGHUP);
  // The terminal is never read again: a run that waited for it would never
  // end, however long the limit.
  ASSERT_TRUE(program.WaitForExitUnread(30s)) << "the run waits for the terminal";
  EXPECT_TRUE(program.End().exited);
  EXPECT_EQ(program.End().status, 128 + SIGTERM);
  EXPECT_TRUE(e2e::SameModes(program.Modes(), program.StartModes()));
}

TEST(StalledTerminal, AFaultSignalStillRestoresTheModes) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  PtySession program(folder.Path());
  StallAtTheFirstQuestion(program);
  program.SendSignal(SIGSEGV);
  ASSERT_TRUE(program.WaitForExitUnread(30s)) << "the fault handler waits for the terminal";
  EXPECT_FALSE(program.End().exited);
  EXPECT_EQ(program.End().status, SIGSEGV);
  EXPECT_TRUE(e2e::SameModes(program.Modes(), program.StartModes()));
}

// How many runs the randomised tests make; KK_STRESS_RUNS asks for more.
int StressRuns(int usual) {
  const char* asked = std::getenv("KK_STRESS_RUNS");
  return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : usual;
}

// Fault signals at random moments of handing the terminal back and taking it
// again (a stop that no shell watches does both at once): whenever the
// fault comes, the terminal is left as it was found, cursor shown.
TEST(HandOverRace, AFaultSignalAtAnyMomentOfAHandOverLeavesTheTerminalAsFound) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  std::mt19937 random(20261225);
  const int runs = StressRuns(25);
  int leftRaw = 0;
  int cursorHidden = 0;
  for (int run = 0; run < runs; ++run) {
    PtySession program(folder.Path());
    ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
    const int stops = std::uniform_int_distribution<int>(1, 40)(random);
    for (int k = 0; k < stops; ++k) {
      program.SendSignal(SIGTSTP);
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150)(random)));
    }
    program.SendSignal(std::uniform_int_distribution<int>(0, 1)(random) == 0 ? SIGSEGV : SIGBUS);
    const ChildEnd end = program.WaitForExit();
    ASSERT_FALSE(end.exited) << "run " << run;
    if (!e2e::SameModes(program.Modes(), program.StartModes())) ++leftRaw;
    if (!program.Screen().CursorVisible()) ++cursorHidden;
  }
  EXPECT_EQ(leftRaw, 0) << "of " << runs << " runs";
  EXPECT_EQ(cursorHidden, 0) << "of " << runs << " runs";
}

struct ClosedCase {
  const char* name;
  std::vector<int> closed;
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ClosedStandardDescriptors : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedStandardDescriptors, AClosedInputEndsTheRunAsAnEndedPipeDoes) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  PtyStart start;
  start.closedDescriptors = GetParam().closed;
  PtySession program(folder.Path(), start);
  const ChildEnd end = program.WaitForExit();
  EXPECT_TRUE(end.exited) << "the program hangs or was killed";
  EXPECT_EQ(end.status, 1);
  EXPECT_TRUE(e2e::SameModes(program.Modes(), program.StartModes()));
}

const ClosedCase kClosedCases[] = {
    {"Input", {STDIN_FILENO}},
    {"All", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
};

INSTANTIATE_TEST_SUITE_P(Closed, ClosedStandardDescriptors, ::testing::ValuesIn(kClosedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosedStandardDescriptors, WithTheInputClosedTheScreenStillShows) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(3));
  PtyStart start;
  start.closedDescriptors = {STDIN_FILENO};
  PtySession program(folder.Path(), start);
  EXPECT_EQ(program.WaitForExit().status, 1);
  EXPECT_TRUE(program.Screen().Shows("Dateiname eingeben: "));
  EXPECT_TRUE(EndsWith(program.Screen().Received(), kRestore));
}

class FileSizeLimit : public ::testing::TestWithParam<long> {};

TEST_P(FileSizeLimit, AWriteBeyondItStopsTheRunWithDiskFull) {
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(40));  // 40 records of 58 bytes
  PtyStart start;
  start.fileSizeLimit = GetParam();
  PtySession program(folder.Path(), start);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rkOUT\rn");
  program.Type(kLayoutKeys);
  const ChildEnd end = program.WaitForExit();
  EXPECT_TRUE(end.exited) << "ended by signal " << end.status;
  EXPECT_EQ(end.status, 61);
  EXPECT_TRUE(program.Screen().Shows("Error 61 at pgm-ctr: "));
  // Whole records only: a record the limit cuts through is taken out again.
  EXPECT_EQ(SizeOf(folder / "OUT.KOR"), static_cast<std::uintmax_t>(GetParam() / 58 * 58));
  ExpectHandedBack(program);
}

// On a record's edge the next write is refused whole (the kernel's file-size
// signal); inside a record it is cut short by the kernel.
INSTANTIATE_TEST_SUITE_P(Limits, FileSizeLimit, ::testing::Values(10 * 58L, 1000L),
                         [](const auto& info) {
                           return info.param % 58 == 0 ? std::string("OnARecordEdge")
                                                       : std::string("InsideARecord");
                         });

}  // namespace
}  // namespace kk
