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
// row of the terminal it is drawn on, short of its last column, and no
// character is torn; where even the figures do not fit, they are cut too.
TEST_F(Progress, ALongNameIsCutToKeepTheLineOnOneRowOfTheTerminal) {
  std::string name;
  for (int k = 0; k < 60; ++k) name += "\xc3\xa4";  // ä
  const auto letters = [](int count) {
    std::string kept;
    for (int k = 0; k < count; ++k) kept += "\xc3\xa4";
    return kept;
  };
  const std::string figures = ": 50 %, 9999999999 Punkte";  // 25 columns
  const struct {
    int columns;  // 0: the terminal does not say
    std::string drawn;
  } cases[] = {
      {0, letters(79 - 25) + figures},  {80, letters(79 - 25) + figures},
      {40, letters(39 - 25) + figures}, {26, figures},
      {20, figures.substr(0, 19)},
  };
  for (const auto& c : cases) {
    streams.errorColumns = [&] { return c.columns; };
    now = 1000;
    ProgressLine line(streams, name + "\x1b");
    EXPECT_EQ(ReportAt(line, 5000, 9999999999), "\r" + c.drawn) << c.columns;
  }
}

// A window made narrower between two drawings gets no blanks past its width.
TEST_F(Progress, BlanksStayWithinAWindowMadeNarrower) {
  int columns = 80;
  streams.errorColumns = [&] { return columns; };
  ProgressLine line(streams, std::string(60, 'n'));
  ReportAt(line, 5000, 1);
  columns = 30;
  EXPECT_EQ(ReportAt(line, 6000, 2), "\r" + std::string(29 - 16, 'n') + ": 50 %, 2 Punkte");
  written.clear();
  line.Clear();
  EXPECT_EQ(written, "\r" + std::string(29, ' ') + "\r");
}

}  // namespace
}  // namespace kk
