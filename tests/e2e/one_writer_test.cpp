// Two runs on one output file at once: the one that comes second stops with
// 70 before it writes a byte, and the first one's file is whole.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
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

constexpr const char* kLayoutKeys = e2e::kPointLayoutKeys;
constexpr std::size_t kKorLineBytes = e2e::kPointKorLineBytes;
const std::string kOldContent = "OLD RECORD\r\n";

// Keys that convert `input` into OUT.KOR, which exists: `mode` answers the
// overwrite question.
std::string KeysFor(const std::string& input, const char* mode) {
  return input + "\rkOUT\r" + mode + "n" + kLayoutKeys + "n";
}

struct WriterCase {
  const char* name;
  const char* first;  // "a" appends, "Ü" overwrites
  const char* second;
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class OneWriter : public ::testing::TestWithParam<WriterCase> {};

TEST_P(OneWriter, TheSecondRunStopsWith70AndTheFirstRunsFileIsWhole) {
  const WriterCase& c = GetParam();
  if (e2e::ProgramUnderTest().UnderWine()) {
    // The first run must be held while it writes, however fast it converts;
    // no library can be loaded into the Windows process behind the loader to
    // hold it, and a stop signal would not hold that process either.
    GTEST_SKIP() << "the first run cannot be held in its writing under Wine";
  }
  // The first run is held at a record request in the middle of its file.
  constexpr int kLines = 5000;
  const e2e::HeldWrite held("OUT.KOR", 1000);
  TempFolder folder;
  folder.Write("BIG.TXT", PointLines(kLines));
  folder.Write("SMALL.TXT", PointLines(3, 90'000'001));
  folder.Write("OUT.KOR", kOldContent);
  const std::string out = folder / "OUT.KOR";

  BackgroundRun first(folder.Path(), KeysFor("BIG.TXT", c.first));
  ASSERT_TRUE(held.WaitUntilHeld());
  BackgroundRun second(folder.Path(), KeysFor("SMALL.TXT", c.second));
  const ChildEnd secondEnd = second.Wait();
  EXPECT_TRUE(first.Running()) << "the first run was no longer writing";
  held.Release();
  const ChildEnd firstEnd = first.Wait();

  EXPECT_TRUE(secondEnd.exited);
  EXPECT_EQ(secondEnd.status, 70);
  EXPECT_TRUE(firstEnd.exited);
  EXPECT_EQ(firstEnd.status, 0);
  const std::string content = ReadWhole(out);
  const bool appended = std::string(c.first) == "a";
  const std::size_t kept = appended ? kOldContent.size() : 0;
  ASSERT_EQ(content.size(), kept + static_cast<std::size_t>(kLines) * kKorLineBytes);
  EXPECT_EQ(content.compare(0, kept, kOldContent.substr(0, kept)), 0);
  EXPECT_EQ(content.find("90000001"), std::string::npos) << "the second run wrote a record";
  for (std::size_t end = kept + kKorLineBytes; end <= content.size(); end += kKorLineBytes) {
    if (content.compare(end - 2, 2, "\r\n") != 0) {
      ADD_FAILURE() << "a torn record ends at byte " << end;
      break;
    }
  }
}

const WriterCase kWriterCases[] = {
    {"AppendAgainstAppend", "a", "a"},
    {"OverwriteAgainstAppend", "\xc3\x9c", "a"},
    {"AppendAgainstOverwrite", "a", "\xc3\x9c"},
};

INSTANTIATE_TEST_SUITE_P(Runs, OneWriter, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kk
