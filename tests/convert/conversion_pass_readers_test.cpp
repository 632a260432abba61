// The pass with each way of reading a line: the same points in fixed
// columns, delimited and as GSI blocks give the same record lines; lines
// that name no point are counted; a refused line stops with its number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/conversion_pass.h"
#include "convert/reader_stop.h"
#include "files/text_files.h"
#include "support/native_file_system.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using test::ReadWhole;

// First and last column of each field, counted from 1 with both ends included: widths of 10, 14,
// 14 and 10. The padding in FixedColumns has to match these widths, or the reference run would cut
// its own numbers apart.
const FieldLayout kColumns{{1, 10}, {11, 24}, {25, 38}, {39, 48}};

// Fills up with blanks on the right. resize would also cut a longer text without notice, so a text
// has to fit its width; the longest heading, "Rechtswert", has 10 characters for 14 columns.
std::string Padded(std::string_view text, std::size_t width) {
  std::string field(text);
  field.resize(width, ' ');
  return field;
}

// Points as fixed columns give them, the reference for every other reader.
std::string FixedColumns() {
  // The three padded fields take 10 + 14 + 14 = 38 columns, so the height starts at column 39 and
  // can end short of column 48. The lines cover a heading without numbers, a negative value below
  // one, a whole number, a point number with a blank inside and a point without a height.
  return Padded("PktNr", 10) + Padded("Rechtswert", 14) + Padded("Hochwert", 14) + "Hoehe\r\n" +
         Padded("1001", 10) + Padded("4512.345", 14) + Padded("5412.3", 14) + "123.456\r\n" +
         Padded("H66", 10) + Padded("-0.005", 14) + Padded("17", 14) + "-3.1\r\n" +
         Padded("P 17", 10) + Padded("99999.999", 14) + Padded("0.0005", 14) + "\r\n";
}

// One way of writing the points of FixedColumns, with the reading that should turn them into the
// same records.
struct ReaderCase {
  const char* label;
  std::string input;
  LineReading reading;
  // Both runs leave out the lines without coordinates: a GSI file has no
  // header line, and a block without coordinates names no point.
  bool pointsOnly = false;
};

// GoogleTest finds this overload by the argument's type and prints the label where it would
// otherwise dump the bytes of the parameter.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.label; }

// The field numbers count from 1 and stand in the order point number, easting, northing, height.
// TabsInAnotherOrder has the height first and the point number second, so it passes {2, 4, 3, 1}.
// The false beside the separator means that two separators in a row enclose an empty field;
// BlankRuns needs true there and so builds its reading by hand.
LineReading Delimited(char separator, std::array<std::uint16_t, 4> fields, bool decimalComma) {
  return {LineFormat::Delimited, {{separator, false}, fields}, decimalComma};
}

// Runs one input through the reference reader and through the reader of the case. Members are
// built in the order they are declared, so fileSystem has to stand before files, which is given
// it, and files is destroyed before the folder it worked in.
class SameRecordsAsColumns : public ::testing::TestWithParam<ReaderCase> {
 protected:
  // Every call starts from a new job, so no setting carries over from the run before. The file
  // names do repeat: a second call replaces both the input and the output, which is why the output
  // is returned as a string and not left on disk for comparison.
  std::string Convert(const std::string& input, const LineReading& reading, OutputFormat format,
                      bool pointsOnly) {
    folder.Write("in.txt", input);
    ConversionJob job;
    job.inputFileName = folder / "in.txt";
    job.outputFileName = folder / "out.kor";
    job.outputFormat = format;
    job.layout = kColumns;
    job.reading = reading;
    job.pointsOnly = pointsOnly;
    RunConversionPass(job, files);
    return ReadWhole(job.outputFileName);
  }

  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
};

TEST_P(SameRecordsAsColumns, InBothFormats) {
  const ReaderCase& c = GetParam();
  for (const OutputFormat format : {OutputFormat::KOR, OutputFormat::ASC}) {
    // The empty reading stands for the defaults, fixed columns with decimal points. The reference
    // goes through the same output format and the same pointsOnly as the case, so a difference can
    // come from the reader alone.
    const std::string expected = Convert(FixedColumns(), {}, format, c.pointsOnly);
    // Two empty outputs would compare equal. This easting belongs to the last input line, so
    // finding it shows that the reference run got as far as the end.
    ASSERT_NE(expected.find("99999.999"), std::string::npos);
    EXPECT_EQ(Convert(c.input, c.reading, format, c.pointsOnly), expected);
  }
}

// The GSI cases reach the same values through different units: 81..06-00000050 has four decimals
// and gives -0.005, 82..08+01700000 has five and gives 17, 83..00-00003100 has three and gives
// -3.1. Their first block holds only words 84 to 86 and drops out as the heading does in the
// reference. In the tab case the last line begins with a tab, which is its empty height; in the
// blank runs "P 17" needs its quotes to remain one field.
INSTANTIATE_TEST_SUITE_P(
    Readers, SameRecordsAsColumns,
    ::testing::Values(
        ReaderCase{"SemicolonsWithDecimalCommas",
                   "PktNr;Rechtswert;Hochwert;Hoehe\r\n1001;4512,345;5412,3;123,456\r\n"
                   "H66;-0,005;17;-3,1\r\n\"P 17\";99999,999;0,0005\r\n",
                   Delimited(';', {1, 2, 3, 4}, true)},
        ReaderCase{"ColumnsWithDecimalCommas",
                   Padded("PktNr", 10) + Padded("Rechtswert", 14) + Padded("Hochwert", 14) +
                       "Hoehe\r\n" + Padded("1001", 10) + Padded("4512,345", 14) +
                       Padded("5412,3", 14) + "123,456\r\n" + Padded("H66", 10) +
                       Padded("-0,005", 14) + Padded("17", 14) + "-3,1\r\n" + Padded("P 17", 10) +
                       Padded("99999,999", 14) + Padded("0,0005", 14) + "\r\n",
                   {LineFormat::Columns, {}, true}},
        ReaderCase{"TabsInAnotherOrder",
                   "Hoehe\tPktNr\tHochwert\tRechtswert\r\n123.456\t1001\t5412.3\t4512.345\r\n"
                   "-3.1\tH66\t17\t-0.005\r\n\tP 17\t0.0005\t99999.999\r\n",
                   Delimited('\t', {2, 4, 3, 1}, false)},
        ReaderCase{"BlankRuns",
                   "PktNr Rechtswert Hochwert Hoehe\r\n  1001   4512.345  5412.3 123.456\r\n"
                   "H66\t-0.005 17    -3.1\r\n\"P 17\" 99999.999 0.0005\r\n",
                   {LineFormat::Delimited, {{' ', true}, {1, 2, 3, 4}}, false}},
        ReaderCase{"QuotedCommas",
                   "\"PktNr\",\"Rechtswert\",\"Hochwert\",\"Hoehe\"\r\n"
                   "\"1001\",\"4512.345\",5412.3,123.456\r\n"
                   "H66 , -0.005 , 17 , -3.1\r\n\"P 17\",99999.999,0.0005\r\n",
                   Delimited(',', {1, 2, 3, 4}, false)},
        ReaderCase{"Gsi8",
                   "110000+00000S01 84..00+00000000 85..00+00000000 86..00+00000000 \r\n"
                   "110001+00001001 81..00+04512345 82..00+05412300 83..00+00123456 \r\n"
                   "110002+00000H66 81..06-00000050 82..08+01700000 83..00-00003100 \r\n"
                   "110003+0000P 17 81..00+99999999 82..06+00000005 \r\n",
                   {LineFormat::Gsi, {}, false},
                   true},
        ReaderCase{"Gsi16",
                   "*110000+0000000000000S01 84..00+0000000000000000 \r\n"
                   "*110001+0000000000001001 81..00+0000000004512345 82..00+0000000005412300 "
                   "83..00+0000000000123456 \r\n"
                   "*110002+0000000000000H66 81..06-0000000000000050 82..08+0000000001700000 "
                   "83..00-0000000000003100 \r\n"
                   "*110003+000000000000P 17 81..00+0000000099999999 82..06+0000000000000005\r\n",
                   {LineFormat::Gsi, {}, false},
                   true}),
    [](const auto& info) { return std::string(info.param.label); });

// Unlike the fixture above, the job is a member: a test sets reading and flags on it before Run,
// and they stay set for later runs of the same test.
class ReadersInThePass : public ::testing::Test {
 protected:
  // Sets only the file names and the layout and leaves the other settings of the job as the test
  // made them. No progress is passed, so a test of the comma counts has to call the pass itself.
  PassCounts Run(const std::string& input) {
    folder.Write("in.txt", input);
    job.inputFileName = folder / "in.txt";
    job.outputFileName = folder / "out.kor";
    job.layout = kColumns;
    return RunConversionPass(job, files);
  }
  std::string Output() { return ReadWhole(job.outputFileName); }

  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
  ConversionJob job;
};

const std::string kGsiPoint = "110001+00001001 81..00+04512345 82..00+05412300 \r\n";
// What kGsiPoint becomes in KOR format: the zeros before 1001 are gone, 04512345 in unit 0 is
// 4512.345, and the missing height is written as 0.000.
const std::string kGsiRecord = "        1001          4512.345       5412.300      0.000\r\n";
// Words 84 and 85 in place of 81 and 82, so the block has a name but no easting or northing.
const std::string kGsiStation = "110002+00000S01 84..00+00000000 85..00+00000000 \r\n";

TEST_F(ReadersInThePass, GsiBlocksWithoutCoordinatesAreCountedNotWritten) {
  job.reading.format = LineFormat::Gsi;
  // Four lines go in: station, point, empty line, point. The first number counts the two converted
  // lines, the second the two left out; the empty line is among these although pointsOnly was not
  // set.
  EXPECT_EQ(Run(kGsiStation + kGsiPoint + "\r\n" + kGsiPoint), (PassCounts{2, 2}));
  EXPECT_EQ(Output(), kGsiRecord + kGsiRecord);
}

// A UTF-8 export's byte order mark is no part of the first field or word;
// fixed columns count it, as the dialogue does.
TEST_F(ReadersInThePass, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* label;
    LineFormat format;
    std::string input;
  };
  const Case cases[] = {
      {"delimited", LineFormat::Delimited, "1001;4512.345;5412.3\r\n"},
      {"gsi", LineFormat::Gsi, kGsiPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Only the format is set, so the delimited case also relies on the default layout: semicolons,
    // with point number, easting and northing as the first three fields.
    job.reading.format = c.format;
    Run(c.input + c.input);
    const std::string withoutMark = Output();
    // Checks the reference before it is used. Both input lines are the same, so the first half of
    // the output has to be exactly one record.
    EXPECT_EQ(withoutMark.substr(0, withoutMark.size() / 2), kGsiRecord);
    Run(bom + c.input + c.input);
    EXPECT_EQ(Output(), withoutMark);
  }
  // Only before the first line: elsewhere the mark is the field's text.
  job.reading.format = LineFormat::Delimited;
  Run("1;2;3\r\n" + bom + "1001;4512.345;5412.3\r\n");
  EXPECT_NE(Output().find(bom + "1001"), std::string::npos);
  job.reading.format = LineFormat::Columns;
  // Here the three bytes of the mark take columns 1 to 3 and 1001 takes 4 to 7. The six blanks end
  // at column 13, still ahead of the easting's digits. The point number is then seven bytes long,
  // set to the right in a field of twelve, hence the five blanks expected below.
  Run(bom + "1001" + std::string(6, ' ') + "   4512.345\r\n");
  EXPECT_EQ(Output().substr(0, 12), "     " + bom + "1001");
}

TEST_F(ReadersInThePass, ARefusedLineStopsWithItsNumberAndKeepsTheRecordsBefore) {
  job.reading.format = LineFormat::Gsi;
  job.everySecondLine = true;  // the dropped lines count too
  const std::string cut = "110009+00001009 81..00+0451\r\n";
  try {
    Run(kGsiPoint + kGsiStation + kGsiStation + kGsiStation + cut);
    // Without this the test would pass when nothing is thrown, since the checks stand in the
    // handler.
    ADD_FAILURE() << "no stop";
  } catch (const ReaderStop& stop) {
    EXPECT_EQ(stop.ErrorNumber(), err::kUnreadableWord);
    EXPECT_EQ(stop.LineNumber(), 5u);
    EXPECT_EQ(stop.Column(), 17u);
  }
  // A pass that runs to its end closes its files; after a stop the test does so itself before it
  // reads the output.
  files.CloseAll();
  EXPECT_EQ(Output(), kGsiRecord);
}

TEST_F(ReadersInThePass, CommasBetweenDigitsAreCountedWhileTheyAreNoDecimalMark) {
  struct Case {
    LineReading reading;
    bool pointsOnly;
    PassCounts counts;
  };
  // The point number is no number field; "1, 5" has no digit after its comma.
  const std::string input = Padded("Nr 1,5", 10) + "Rechtswert\r\n" + Padded("1", 10) +
                            Padded("4512,345", 14) + "5412.3\r\n" + Padded("2", 38) + "1,5\r\n" +
                            Padded("3", 10) + Padded("1, 5", 14) + "\r\n";
  const Case cases[] = {
      {{}, false, {4, 0, 2, 2}},
      {{}, true, {2, 2, 1, 2}},  // a line that is left out is not counted
      {{LineFormat::Columns, {}, true}, false, {4, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointsOnly);
    job.reading = c.reading;
    job.pointsOnly = c.pointsOnly;
    // Counts come from the batch side of the pass, which a progress turns on.
    class NoProgress final : public PassProgress {
      void Report(const PassCounts&, std::uint64_t, std::uint64_t) override {}
    } progress;
    // The steps of Run written out, because this call needs the progress argument.
    folder.Write("in.txt", input);
    job.inputFileName = folder / "in.txt";
    job.outputFileName = folder / "out.kor";
    job.layout = kColumns;
    EXPECT_EQ(RunConversionPass(job, files, &progress), c.counts);
  }
}

}  // namespace
}  // namespace kk
