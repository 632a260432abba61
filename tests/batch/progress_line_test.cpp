// When the progress line is drawn: only on a terminal, only after the first
// half second of a file, at most ten times a second, and blanked at the end.

#include "batch/progress_line.h"

#include <gtest/gtest.h>

#include <string>

namespace kk {
namespace {

class Progress : public ::testing::Test {
 protected:
  Progress() {
    streams.writeError = [this](std::string_view bytes) {
      written += bytes;
      return true;
    };
    streams.milliseconds = [this] { return now; };
    streams.errorIsTerminal = true;
    streams.texts = &kGermanMessages;
  }
  // Reports at `at` milliseconds with `points` of 1000 bytes read, half of them.
  std::string ReportAt(ProgressLine& line, std::int64_t at, std::uint64_t points) {
    now = at;
    written.clear();
    line.Report({points, 0}, 500, 1000);
    return written;
  }
  BatchStreams streams;
  std::string written;
  std::int64_t now = 1000;
};

TEST_F(Progress, DrawnAfterHalfASecondAtMostTenTimesASecond) {
  ProgressLine line(streams, "PUNKTE.TXT");
  EXPECT_EQ(ReportAt(line, 1000 + kProgressDelayMs - 1, 1), "");
  EXPECT_EQ(ReportAt(line, 1000 + kProgressDelayMs, 2), "\rPUNKTE.TXT: 50 %, 2 Punkte");
  EXPECT_EQ(ReportAt(line, 1000 + kProgressDelayMs + kProgressRedrawMs - 1, 3), "");
  EXPECT_EQ(ReportAt(line, 1000 + kProgressDelayMs + kProgressRedrawMs, 4),
            "\rPUNKTE.TXT: 50 %, 4 Punkte");
  written.clear();
  line.Clear();
  EXPECT_EQ(written, "\r" + std::string(26, ' ') + "\r");
  written.clear();
  line.Clear();
  EXPECT_EQ(written, "") << "nothing left to blank";
}

TEST_F(Progress, AShorterLineCoversWhatALongerOneLeft) {
  ProgressLine line(streams, "A");
  ReportAt(line, 2000, 123456);
  EXPECT_EQ(ReportAt(line, 3000, 7), "\rA: 50 %, 7 Punkte     ");
}

TEST_F(Progress, NeverOnAStreamThatIsNoTerminal) {
  streams.errorIsTerminal = false;
  ProgressLine line(streams, "PUNKTE.TXT");
  EXPECT_EQ(ReportAt(line, 60000, 1), "");
  line.Clear();
  EXPECT_EQ(written, "");
}

// A long name is cut by characters, not bytes, so that the line stays on one
// terminal row and no character is torn.
TEST_F(Progress, ALongNameIsCutToKeepTheLineOnOneRow) {
  std::string name;
  for (int k = 0; k < 60; ++k) name += "\xc3\xa4";  // ä
  ProgressLine line(streams, name + "\x1b");
  const std::string drawn = ReportAt(line, 5000, 9999999999);
  std::string kept;
  for (int k = 0; k < 48; ++k) kept += "\xc3\xa4";
  EXPECT_EQ(drawn, "\r" + kept + ": 50 %, 9999999999 Punkte");
}

}  // namespace
}  // namespace kk
