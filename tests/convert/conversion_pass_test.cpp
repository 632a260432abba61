// The whole pass: one record line per converted input line, the skip flag,
// write modes, and what is left behind when the run stops.

#include "convert/conversion_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/text_files.h"
#include "support/native_file_system.h"
#include "support/stop_number.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using test::ReadWhole;
using test::StopNumberOf;

// Matches PointLine character for character: 10 columns for the point number, 14 for the easting,
// 13 for the northing and 10 for the height, each with its leading blanks.
const FieldLayout kLayout{{1, 10}, {11, 24}, {25, 37}, {38, 47}};

// "  P<n>   4512345.678  5412345.670   123.456" with the point number n.
std::string PointLine(int n) {
  // Adding 1000000 keeps the number at seven digits for the small n used here, so the columns
  // after it do not shift.
  return "  P" + std::to_string(1000000 + n) + "   4512345.678  5412345.670   123.456";
}

std::string KorLine(int n) {
  // The point number is set to the right in 12 characters, then come 3 blanks and the numbers in
  // fields of 15, 15 and 11, each with three decimals. With CR LF a record has 58 bytes.
  return "    P" + std::to_string(1000000 + n) + "       4512345.678    5412345.670    123.456\r\n";
}

// Gives each test its own folder and a job that is ready to run with fixed columns and KOR output;
// a test changes only the settings it is about.
class ConversionPass : public ::testing::Test {
 protected:
  void SetUp() override {
    job.inputFileName = folder / "punkte.txt";
    job.outputFileName = folder / "punkte.kor";
    job.layout = kLayout;
  }
  void WriteInput(const std::string& bytes) { folder.Write("punkte.txt", bytes); }
  std::string Output() { return ReadWhole(job.outputFileName); }

  // files is given fileSystem when it is built, so it has to be declared after it.
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
  ConversionJob job;
};

TEST_F(ConversionPass, KorAndAscLinesOfOnePoint) {
  WriteInput(PointLine(1) + "\r\n");
  RunConversionPass(job, files);
  EXPECT_EQ(Output(), KorLine(1));
  job.outputFormat = OutputFormat::ASC;
  RunConversionPass(job, files);
  // ASC writes four decimals and leaves no blank between easting and northing: 4512345.6780 is
  // followed at once by 5412345.6700. The second run replaces the KOR record, although the file
  // name is unchanged.
  EXPECT_EQ(Output(), "P1000001    4512345.67805412345.6700    123.4560\r\n");
}

TEST_F(ConversionPass, SkipFlagTable) {
  struct Case {
    int lines;
    bool skip;
    // The numbers of the input lines that should appear in the output, in that order.
    std::vector<int> converted;
  };
  // The skip keeps the odd lines, so the first line is converted even when it stands alone, and an
  // odd count keeps its last line as well. Without any input line the output is empty with either
  // setting.
  const Case cases[] = {
      {1, true, {1}},       {2, true, {1}},           {3, true, {1, 3}}, {4, true, {1, 3}},
      {5, true, {1, 3, 5}}, {4, false, {1, 2, 3, 4}}, {0, true, {}},     {0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lines << " lines, skip " << c.skip);
    std::string input;
    for (int n = 1; n <= c.lines; ++n) input += PointLine(n) + "\r\n";
    WriteInput(input);
    job.everySecondLine = c.skip;
    RunConversionPass(job, files);
    std::string expected;
    for (int n : c.converted) expected += KorLine(n);
    EXPECT_EQ(Output(), expected);
  }
}

TEST_F(ConversionPass, EndsOfTheInputTable) {
  struct Case {
    const char* label;
    std::string input;
    std::string output;
  };
  // Empty point number (12 blanks), 3 blanks, then 0.000 in fields of 15, 15, 11.
  const std::string zeroLine = std::string(15 + 10, ' ') + "0.000" + std::string(10, ' ') +
                               "0.000" + std::string(6, ' ') + "0.000\r\n";
  // A 0x1A after the last line end yields no record, a last line without a line end still yields
  // one, and CR, LF and CR LF each end a line, even mixed in one file. A blank line is a line like
  // any other and becomes a record of zeros, because pointsOnly is off.
  const Case cases[] = {
      {"0x1A after the last line end", PointLine(1) + "\r\n\x1A", KorLine(1)},
      {"no line end after the last line", PointLine(1) + "\r\n" + PointLine(2),
       KorLine(1) + KorLine(2)},
      {"lines ending in LF alone", PointLine(1) + "\n" + PointLine(2) + "\n",
       KorLine(1) + KorLine(2)},
      {"mixed line ends", PointLine(1) + "\r" + PointLine(2) + "\n" + PointLine(3) + "\r\n",
       KorLine(1) + KorLine(2) + KorLine(3)},
      {"a blank line before the end", PointLine(1) + "\r\n\r\n", KorLine(1) + zeroLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteInput(c.input);
    RunConversionPass(job, files);
    EXPECT_EQ(Output(), c.output);
  }
}

TEST_F(ConversionPass, AppendWritesOverTheEndMark) {
  WriteInput(PointLine(2) + "\r\n");
  // The old file ends in 0x1A. The new record has to start on that byte, since a mark left in the
  // middle would stand between the two records; none is written after the new end.
  folder.Write("punkte.kor", KorLine(1) + "\x1A");
  job.writeMode = WriteMode::Append;
  RunConversionPass(job, files);
  EXPECT_EQ(Output(), KorLine(1) + KorLine(2));
}

TEST_F(ConversionPass, OverwriteReplacesALongerFile) {
  WriteInput(PointLine(1) + "\r\n");
  // Far longer than the one record of 58 bytes, so old bytes would show behind it if the file were
  // written over without being emptied.
  folder.Write("punkte.kor", std::string(5000, 'x'));
  RunConversionPass(job, files);
  EXPECT_EQ(Output(), KorLine(1));
}

TEST_F(ConversionPass, BoundBelowOneStopsAtTheFirstLineAfterEmptying) {
  WriteInput(PointLine(1) + "\r\n" + PointLine(2) + "\r\n");
  folder.Write("punkte.kor", "old records\r\n");
  // Columns count from 1, so a field cannot start at 0. The bound is not checked before the run
  // but met when the first line is cut, and by then the output has been opened and emptied: the
  // old records are gone and no new one has been written.
  job.layout.height = {0, 5};
  EXPECT_EQ(StopNumberOf([&] { RunConversionPass(job, files); }), err::kIllegalFunctionCall);
  files.CloseAll();
  EXPECT_EQ(Output(), "");
}

TEST_F(ConversionPass, FilesThatCannotBeOpened) {
  struct Case {
    const char* label;
    std::string input;
    std::string output;
    int stop;
  };
  WriteInput(PointLine(1) + "\r\n");
  // The last case spells the input's name in capitals. It has to be recognised as the same file
  // before it is opened for output, because opening would empty the input; the check after the
  // loop compares its bytes.
  const Case cases[] = {
      {"input removed", folder / "weg.txt", folder / "punkte.kor", err::kFileNotFound},
      {"output folder missing", folder / "punkte.txt", folder / "fehlt/punkte.kor",
       err::kPathNotFound},
      {"output is the input", folder / "punkte.txt", folder / "PUNKTE.TXT",
       err::kPathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    job.inputFileName = c.input;
    job.outputFileName = c.output;
    EXPECT_EQ(StopNumberOf([&] { RunConversionPass(job, files); }), c.stop);
    // A stop can come after the input has been opened, so the files are closed here before the
    // next case opens its own.
    files.CloseAll();
  }
  EXPECT_EQ(ReadWhole(folder / "punkte.txt"), PointLine(1) + "\r\n");
}

// A points-only pass leaves out a line whose easting and northing fields both
// lack a digit, whatever its other fields hold; every other line is converted
// as ever, and the counts say how many of each there were.
TEST_F(ConversionPass, PointsOnlyLeavesOutLinesWithoutADigitInEitherCoordinate) {
  // Point number, easting, northing and height in the layout's columns.
  const std::string pointNumberOnly =
      "  P1000009"
      "   ---        "
      "  -.-        "
      "   123.456";
  const std::string northingOnly =
      "  P1000010"
      "   x          "
      "  5412345.670";
  // Six lines: heading, empty line, full point, point number without coordinates, northing alone,
  // and END without a line end. The third and the fifth are converted. "---" and "-.-" hold no
  // digit, so the height 123.456 does not save the fourth; the fifth gets 0.000 for its missing
  // easting and height.
  WriteInput("PktNr     Rechtswert   Hochwert     Hoehe\r\n\r\n" + PointLine(1) + "\r\n" +
             pointNumberOnly + "\r\n" + northingOnly + "\r\nEND");
  job.pointsOnly = true;
  const PassCounts counts = RunConversionPass(job, files);
  EXPECT_EQ(Output(), KorLine(1) + "    P1000010             0.000    5412345.670      0.000\r\n");
  EXPECT_EQ(counts, (PassCounts{2, 4}));

  job.pointsOnly = false;
  // With the flag off the same six lines are all converted, the heading and END included.
  EXPECT_EQ(RunConversionPass(job, files), (PassCounts{6, 0}));
}

// Every second line is dropped before the points-only test sees it.
TEST_F(ConversionPass, PointsOnlyCountsOnlyTheLinesTheSkipKeeps) {
  WriteInput(PointLine(1) + "\r\nEND\r\nEND\r\n" + PointLine(4) + "\r\n" + PointLine(5) + "\r\n");
  job.pointsOnly = true;
  job.everySecondLine = true;
  EXPECT_EQ(RunConversionPass(job, files), (PassCounts{2, 1}));
  EXPECT_EQ(Output(), KorLine(1) + KorLine(5));
}

struct RecordedReport {
  PassCounts counts;
  std::uint64_t bytesRead;
  std::uint64_t inputLength;
  friend bool operator==(const RecordedReport&, const RecordedReport&) = default;
};

// Copies each report as it arrives, because counts is a reference whose object the pass may go on
// changing after the call.
class RecordingProgress final : public PassProgress {
 public:
  void Report(const PassCounts& counts, std::uint64_t bytesRead,
              std::uint64_t inputLength) override {
    reports.push_back({counts, bytesRead, inputLength});
  }
  std::vector<RecordedReport> reports;
};

TEST_F(ConversionPass, ProgressHearsOfEveryIntervalOfInputLinesWithTheBytesBehindTheReader) {
  const std::string line = PointLine(1) + "\r\n";
  // Two full intervals and five lines more. The rest is too short for a third report, so the test
  // also shows that the end of the input brings none of its own.
  const std::uint64_t lines = 2 * kProgressInterval + 5;
  std::string input;
  for (std::uint64_t n = 0; n < lines; ++n) input += line;
  WriteInput(input);
  RecordingProgress progress;
  EXPECT_EQ(RunConversionPass(job, files, &progress), (PassCounts{lines, 0}));
  const std::uint64_t length = input.size();
  // The bytes are those of the lines already taken, not of a block read ahead: a line has 47
  // characters and CR LF, so the first report must give 49 times the interval. The length is that
  // of the whole input in both reports.
  const std::vector<RecordedReport> expected = {
      {{kProgressInterval, 0}, kProgressInterval * line.size(), length},
      {{2 * kProgressInterval, 0}, 2 * kProgressInterval * line.size(), length},
  };
  EXPECT_EQ(progress.reports, expected);
}

TEST_F(ConversionPass, ClosesBothFiles) {
  WriteInput(PointLine(1) + "\r\n");
  RunConversionPass(job, files);
  // The pass uses file number 1 for the input and 2 for the output. Both calls must stop with a
  // bad file number, which shows that neither is still open.
  EXPECT_EQ(StopNumberOf([&] { files.AtEnd(1); }), err::kBadFileNumber);
  EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "\r\n"); }), err::kBadFileNumber);
}

}  // namespace
}  // namespace kk
