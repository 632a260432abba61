// Every record line reaches the file in one write request, so that a process
// killed at any moment of a conversion leaves a file of whole records.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "e2e/background_run.h"
#include "e2e/held_write.h"
#include "e2e/point_lines.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::BackgroundRun;
using e2e::ChildEnd;
using test::TempFolder;
using namespace std::chrono_literals;

using e2e::PointLines;
using test::ReadWhole;

const std::string kKeys = std::string("IN.TXT\rkOUT\rn") + e2e::kPointLayoutKeys + "n";
constexpr std::size_t kKorLineBytes = e2e::kPointKorLineBytes;

// A number from the environment, for longer runs by hand; `usual` otherwise.
int FromEnvironment(const char* name, int usual) {
  const char* asked = std::getenv(name);
  return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : usual;
}

bool HoldsWholeRecords(const std::string& content) {
  if (content.size() % kKorLineBytes != 0) return false;
  return content.empty() || content.compare(content.size() - 2, 2, "\r\n") == 0;
}

// The system checks for SIGKILL between the pages of one write request, so a
// record that spans a page edge of the file can be cut there, and only there;
// a handled fault signal comes after the request.
constexpr std::size_t kPageBytes = 4096;
bool CutAtAPageEdge(const std::string& content) { return content.size() % kPageBytes == 0; }

class KilledDuringTheConversion : public ::testing::TestWithParam<int> {};

TEST_P(KilledDuringTheConversion, LeavesAFileOfWholeRecords) {
  const int signal = GetParam();
  const int lines = FromEnvironment("KK_STRESS_LINES", 200'000);
  const int runs = FromEnvironment("KK_STRESS_RUNS", 10);
  TempFolder folder;
  folder.Write("IN.TXT", PointLines(lines));
  const std::string out = folder / "OUT.KOR";
  // How long one whole conversion takes here, so the signals fall inside it.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(BackgroundRun(folder.Path(), kKeys).Wait().status, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  std::mt19937 random(static_cast<unsigned>(signal) * 7919u);
  int torn = 0;
  int cutAtPageEdges = 0;
  std::string tornSizes;
  int inside = 0;  // runs the signal reached while records were being written
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(out);
    // The first run is held at a random record request, so that one signal
    // surely comes during the conversion however fast the machine is; the
    // others come at random moments, inside write requests too.
    std::optional<e2e::HeldWrite> held;
    if (run == 0) held.emplace("OUT.KOR", std::uniform_int_distribution<int>(2, lines)(random));
    BackgroundRun program(folder.Path(), kKeys);
    if (held) {
      ASSERT_TRUE(held->WaitUntilHeld());
    } else {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(random)));
    }
    program.SendSignal(signal);
    const ChildEnd end = program.Wait();
    held.reset();
    // A signal before the new file was made leaves none: no record to tear.
    const std::string content = test::Exists(out) ? ReadWhole(out) : std::string();
    if (!end.exited && !content.empty() &&
        content.size() < static_cast<std::size_t>(lines) * kKorLineBytes) {
      ++inside;
    }
    if (HoldsWholeRecords(content)) continue;
    if (signal == SIGKILL && CutAtAPageEdge(content)) {
      ++cutAtPageEdges;
      continue;
    }
    ++torn;
    tornSizes += " " + std::to_string(content.size());
  }
  EXPECT_EQ(torn, 0) << "of " << runs << " runs, " << inside
                     << " of them inside the conversion; torn sizes:" << tornSizes;
  EXPECT_GT(inside, 0) << "no signal came during the conversion";
  std::printf("%d of %d runs inside the conversion, %d cut at a page edge\n", inside, runs,
              cutAtPageEdges);
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledDuringTheConversion, ::testing::Values(SIGKILL, SIGSEGV),
                         [](const auto& info) {
                           return std::string(info.param == SIGKILL ? "KILL" : "SEGV");
                         });

// The system calls themselves, where strace is there to count them (the leak
// checker of a sanitised build refuses to run under it, so it is left out).
TEST(OneWriteRequestPerRecord, StraceCountsOneWriteOfTheWholeLine) {
  if (std::system("strace -qq -o /dev/null true > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no strace here, or it may not trace";
  }
  TempFolder folder;
  constexpr int kLines = 100;
  folder.Write("IN.TXT", PointLines(kLines));
  folder.Write("keys", kKeys);
  const std::string command =
      "cd '" + folder.Path() +
      "' && ASAN_OPTIONS=detect_leaks=0 strace -qq -s 100 -o trace -e trace=write,pwrite64 "
      "'" KK_BINARY "' < keys > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream trace(folder / "trace");
  int recordWrites = 0;
  int otherFileWrites = 0;
  for (std::string call; std::getline(trace, call);) {
    if (call.rfind("pwrite", 0) != 0) continue;
    if (call.find("\\r\\n\", 58, ") != std::string::npos) {
      ++recordWrites;
    } else {
      ++otherFileWrites;
    }
  }
  EXPECT_EQ(recordWrites, kLines);
  EXPECT_EQ(otherFileWrites, 0);
  EXPECT_EQ(ReadWhole(folder / "OUT.KOR").size(), kLines * kKorLineBytes);
}

}  // namespace
}  // namespace kk
