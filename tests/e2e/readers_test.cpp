// The real program's readers: the same points delimited, as GSI blocks and
// in columns it finds itself give the bytes the same points in fixed
// columns give, in both formats; what a reader refuses ends with its status
// and line.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/argument_run.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ArgumentRun;
using e2e::RunWithArguments;
using test::TempFolder;
using namespace std::chrono_literals;

const std::optional<std::string> kXterm = "xterm-256color";

// Pads on the right. A text longer than `width` is kept whole, because the resize takes the larger
// of the two sizes; it would push the fields after it out of their columns.
std::string Left(std::string_view text, std::size_t width) {
  std::string field(text);
  field.resize(std::max(width, field.size()), ' ');
  return field;
}

// Pads on the left. The comparison guards the unsigned subtraction: without it a text longer than
// `width` would ask for a huge number of blanks instead of none.
std::string Right(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

struct Point {
  std::string name;
  std::string easting;
  std::string northing;
  std::string height;  // empty: the line ends before the height
};

// Names with a separator and a quote in them, ties in the last place, a
// UTM easting with its zone, an exponent, a line without height.
const std::vector<Point> kPoints = {
    {"1001", "4512345.678", "5412345.670", "123.456"}, {"H66", "-0.005", "17", "-3.1"},
    {"P;1,2", "2.675", "99999.9995", "0.0005"},        {"Q\"2", "-52.5", "0", ""},
    {"7", "32512345.6785", "5412345.678499", "1E3"},   {"X", ".5", "-0", "12."},
};

// In columns 1-10, 11-24, 25-38, 39-48, a heading above them.
constexpr const char* kColumns = "1-10,11-24,25-38,39-48";
// The widths 10, 14, 14 and 10 add up to the 48 columns of kColumns and must change together with
// it. The northing 5412345.678499 fills its 14 columns, so no blank parts it from the easting
// before it: the cut is made by position, not by blanks.
std::string InColumns(const std::vector<Point>& points) {
  std::string text = Left("PktNr", 10) + Right("Rechtswert", 14) + Right("Hochwert", 14) +
                     Right("Hoehe", 10) + "\r\n";
  for (const Point& p : points) {
    text += Left(p.name, 10) + Right(p.easting, 14) + Right(p.northing, 14);
    // Without a height the line stops at column 38, so the columns 39-48 are missing from it
    // rather than blank.
    if (!p.height.empty()) text += Right(p.height, 10);
    text += "\r\n";
  }
  return text;
}

// Puts the text in quotes and doubles each quote inside it: Q"2 becomes "Q""2".
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// Changes every dot, so it is meant for numbers: 12. becomes 12, and .5 becomes ,5 while a text
// without a dot comes back as it was.
std::string WithCommas(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// The same points between separators; `field` writes one field's text.
template <typename Field>
std::string Delimited(const std::vector<Point>& points, std::string_view separator, Field field) {
  // The heading words are those of InColumns, so that both files hold the same lines and differ in
  // layout alone. They go to `field` as text, not as numbers, and so get the same quotes or blanks
  // as a name.
  std::string text = field("PktNr", false) + std::string(separator) + field("Rechtswert", false) +
                     std::string(separator) + field("Hochwert", false) + std::string(separator) +
                     field("Hoehe", false) + "\r\n";
  for (const Point& p : points) {
    text += field(p.name, false) + std::string(separator) + field(p.easting, true) +
            std::string(separator) + field(p.northing, true);
    // The separator goes with the height: a point without one ends after its northing, with no
    // empty fourth field.
    if (!p.height.empty()) text += std::string(separator) + field(p.height, true);
    text += "\r\n";
  }
  return text;
}

// Numbers get their decimal comma and stay bare. Names keep their commas and are quoted just where
// a semicolon or a quote would mislead the reader: P;1,2 and Q"2 here, while 1001 stays bare.
std::string SemicolonsWithDecimalCommas() {
  return Delimited(kPoints, ";", [](std::string_view text, bool number) {
    if (number) return WithCommas(std::string(text));
    return text.find_first_of(";\"") == std::string_view::npos ? std::string(text) : Quoted(text);
  });
}

// Quotes the numbers and headings too. The name P;1,2 holds the separator itself, so it stays one
// field through its quotes alone.
std::string QuotedCommas() {
  return Delimited(kPoints, ",", [](std::string_view text, bool) { return Quoted(text); });
}

// One blank before and two after every field, headings included. The reference has the bare texts,
// so the blanks must not reach the names or numbers.
std::string TabsWithBlanksAround() {
  return Delimited(kPoints, "\t",
                   [](std::string_view text, bool) { return " " + std::string(text) + "  "; });
}

std::string BlankRunsOfVaryingWidth() {
  // Counts over the whole file, since the lambda holds a reference to it. A field gets 0 to 3
  // extra blanks, so with the separator's own blank a gap is 1 to 4 wide, and a line may begin
  // with blanks. Which field gets which width is not fixed, because the operands of + are
  // evaluated in an unspecified order; the points are the same either way.
  int n = 0;
  return Delimited(kPoints, " ", [&n](std::string_view text, bool) {
    return std::string(static_cast<std::size_t>(++n % 4), ' ') + std::string(text);
  });
}

// GSI blocks and the same points in columns. The file holds blocks that
// name no point: codes, a station; the columns hold only the points.
const char* const kGsi8 =
    "410001+0000TEST 42....+00000001 \r\n"
    "110002+00001001 81..00+04512345 82..00+05412300 83..00+00123456 \r\n"
    "110003+00000H66 81..06-00000050 82..08+01700000 83..00-00003100 \r\n"
    "110004+00000000 81..00+00000000 82..00+00000001 \r\n"
    "110005+00000S01 84..00+04512345 85..00+05412300 86..00+00001500 87..10+00001600 \r\n"
    "110006+0000A0B0 21.324+18212340 22.324+09000000 31..00+00012345 81..08-99999999 "
    "82..06+99999999 83..06+00000005\r\n";
// The leading * marks lines whose words hold 16 characters of data instead of 8. The points are
// those of kGsi8, so both cases share one reference.
const char* const kGsi16 =
    "*410001+000000000000TEST 42....+0000000000000001 \r\n"
    "*110002+0000000000001001 81..00+0000000004512345 82..00+0000000005412300 "
    "83..00+0000000000123456 \r\n"
    "*110003+0000000000000H66 81..06-0000000000000050 82..08+0000000001700000 "
    "83..00-0000000000003100 \r\n"
    "*110004+0000000000000000 81..00+0000000000000000 82..00+0000000000000001 \r\n"
    "*110005+0000000000000S01 84..00+0000000004512345 85..00+0000000005412300 \r\n"
    "*110006+000000000000A0B0 21.324+0000000018212340 81..08-0000000099999999 "
    "82..06+0000000099999999 83..06+0000000000000005 \r\n";
std::string GsiPointsInColumns() {
  // The last digit before the sign gives the unit: 0 is 1/1000, so 04512345 is 4512.345; 6 is
  // 1/10000, so -00000050 is -0.005; 8 is 1/100000, so 01700000 is 17. Names lose their leading
  // zeros, but a name of nothing but zeros keeps one, hence the point 0.
  const std::vector<Point> points = {
      {"1001", "4512.345", "5412.300", "123.456"},
      {"H66", "-0.005", "17", "-3.1"},
      {"0", "0", "0.001", ""},
      {"A0B0", "-999.99999", "9999.9999", "0.0005"},
  };
  const std::string withHeading = InColumns(points);
  // Cuts the heading off after its line feed. The GSI files have no line to match it, and a line
  // without coordinates in a column file is counted as a point, as the 7 points expected of
  // RightAlignedForInference show.
  return withHeading.substr(withHeading.find('\n') + 1);
}

// Fixed columns a program finds: headings aligned with their fields, a blank
// line, lines that name no point.
std::string RightAlignedForInference() {
  // Seven lines, of which three have coordinates: 1001, P17 and H66, the last without a height.
  // The tests below expect 7 points from it, so a change in its number of lines must be carried
  // over to them.
  return Left("PktNr", 10) + Right("Rechtswert", 14) + Right("Hochwert", 14) + Right("Hoehe", 10) +
         "\r\n\r\n" + Left("1001", 10) + Right("4512345.678", 14) + Right("5412345.670", 14) +
         Right("123.456", 10) + "\r\n" + "ST 1001\r\n" + Left("P17", 10) + Right("4512.5", 14) +
         Right("-412.67", 14) + Right("-3.1", 10) + "\r\n" + Left("H66", 10) + Right("0.0005", 14) +
         Right("2.675", 14) + "\r\nEND\r\n";
}

// The fields start at columns 1, 12 and 26, which gives the ranges 1-11, 12-25 and 26-39 of its
// case. There is no height, so three columns are to be found, not four.
std::string LeftAlignedForInference() {
  return Left("Nr", 11) + Left("Rechtswert", 14) + "Hochwert\r\n" + Left("1", 11) +
         Left("4512345.678", 14) + "5412345.670\r\n" + Left("1002", 11) + Left("45123.6", 14) +
         "5412.1\r\n" + Left("H66", 11) + Left("-4.5", 14) + "5.25\r\n";
}

// The widths 8, 14, 14 and 9 give the ranges 1-8, 9-22, 23-36 and 37-45 named in the cases that
// use it.
std::string DecimalCommasForInference() {
  return Left("1001", 8) + Right("4512291,449", 14) + Right("5412345,123", 14) +
         Right("345,12", 9) + "\r\n" + Left("1002", 8) + Right("4512292,5", 14) +
         Right("5412346,25", 14) + Right("-0,5", 9) + "\r\n";
}

struct ReaderCase {
  const char* name;
  std::string input;
  std::vector<std::string> reader;  // the options that read `input`
  std::string columns;              // the same points in fixed columns
  std::vector<std::string> fixed;   // the options that read `columns`
};

// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct. It has to stay in the namespace of ReaderCase to be found.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReadersGiveTheBytesOfFixedColumns : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReadersGiveTheBytesOfFixedColumns, InBothFormats) {
  const ReaderCase& c = GetParam();
  for (const char* format : {"--kor", "--asc"}) {
    SCOPED_TRACE(format);
    TempFolder folder;
    folder.Write("COLUMNS.TXT", c.columns);
    folder.Write("IN.TXT", c.input);
    // Both runs share the folder, so they need different output names: FIXED for the reference,
    // READ for the reader under test.
    std::vector<std::string> fixed = {format, "--output", "FIXED"};
    fixed.insert(fixed.end(), c.fixed.begin(), c.fixed.end());
    fixed.push_back("COLUMNS.TXT");
    std::vector<std::string> read = {format, "--output", "READ"};
    read.insert(read.end(), c.reader.begin(), c.reader.end());
    read.push_back("IN.TXT");
    const ArgumentRun reference = RunWithArguments(folder.Path(), fixed, kXterm, 30s);
    const ArgumentRun run = RunWithArguments(folder.Path(), read, kXterm, 30s);
    // Without a reference there is nothing to compare, so this ends the test, the second format
    // included. The run under test is checked with EXPECT, so that its file is still compared
    // after a bad status.
    ASSERT_EQ(reference.end.status, 0) << reference.standardError;
    EXPECT_EQ(run.end.status, 0) << run.standardError;
    // The string_view makes this a comparison of characters; == on the bare pointer would compare
    // addresses.
    const std::string extension = std::string_view(format) == "--kor" ? ".KOR" : ".ASC";
    const std::string expected = test::ReadWhole(folder / ("FIXED" + extension));
    // Two empty outputs would be equal, so the reference must hold at least one line before the
    // comparison means anything.
    ASSERT_NE(expected.find("\r\n"), std::string::npos);
    EXPECT_EQ(test::ReadWhole(folder / ("READ" + extension)), expected);
    EXPECT_EQ(run.standardOutput, "");
  }
}

const std::vector<std::string> kGivenColumns = {"--columns", kColumns};

// The cases that find columns use one text on both sides, so only the options differ: auto against
// the ranges written out. The names become part of the test names, so they must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Readers, ReadersGiveTheBytesOfFixedColumns,
    ::testing::Values(
        ReaderCase{"SemicolonsDecimalCommasAndAHeader",
                   SemicolonsWithDecimalCommas(),
                   {"--separator", ";", "--fields", "1,2,3,4", "--decimal-comma"},
                   InColumns(kPoints),
                   kGivenColumns},
        ReaderCase{"QuotedFieldsWithSeparatorsAndDoubledQuotes",
                   QuotedCommas(),
                   {"--separator=,", "--fields=1,2,3,4"},
                   InColumns(kPoints),
                   kGivenColumns},
        ReaderCase{"Tabs",
                   TabsWithBlanksAround(),
                   {"--separator", "tab", "--fields", "1,2,3,4"},
                   InColumns(kPoints),
                   kGivenColumns},
        ReaderCase{"BlankRunsOfVaryingWidth",
                   BlankRunsOfVaryingWidth(),
                   {"--separator", "blank", "--fields", "1,2,3,4"},
                   InColumns(kPoints),
                   kGivenColumns},
        ReaderCase{"FieldsInAnotherOrder",
                   "Hoehe|Rechtswert|PktNr|Hochwert\r\n123.456|4512345.678|1001|5412345.670\r\n",
                   {"--separator", "|", "--fields", "3,2,4,1"},
                   InColumns({kPoints[0]}),
                   kGivenColumns},
        ReaderCase{"Gsi8", kGsi8, {"--gsi"}, GsiPointsInColumns(), kGivenColumns},
        ReaderCase{"Gsi16", kGsi16, {"--gsi"}, GsiPointsInColumns(), kGivenColumns},
        ReaderCase{"ColumnsFoundRightAligned",
                   RightAlignedForInference(),
                   {"--columns", "auto"},
                   RightAlignedForInference(),
                   kGivenColumns},
        ReaderCase{"ColumnsFoundLeftAlignedWithoutHeight",
                   LeftAlignedForInference(),
                   {"--columns=auto"},
                   LeftAlignedForInference(),
                   {"--columns", "1-11,12-25,26-39"}},
        ReaderCase{"ColumnsFoundWithDecimalCommas",
                   DecimalCommasForInference(),
                   {"--columns", "auto", "--decimal-comma"},
                   DecimalCommasForInference(),
                   {"--columns", "1-8,9-22,23-36,37-45", "--decimal-comma"}},
        ReaderCase{"DecimalCommasInFixedColumns",
                   DecimalCommasForInference(),
                   {"--columns", "1-8,9-22,23-36,37-45", "--decimal-comma"},
                   "1001       4512291.449   5412345.123   345.12\r\n"
                   "1002         4512292.5    5412346.25     -0.5\r\n",
                   {"--columns", "1-8,9-22,23-36,37-45"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Readers, ColumnsFoundArePrintedBeforeTheFilesLine) {
  TempFolder folder;
  folder.Write("IN.TXT", RightAlignedForInference());
  const ArgumentRun run =
      RunWithArguments(folder.Path(), {"--kor", "--columns", "auto", "IN.TXT"}, kXterm);
  EXPECT_EQ(run.end.status, 0);
  // The easting 4512345.678 takes 11 of its 14 columns and so begins at 14, which makes the name's
  // range 1-13 and not the 1-10 of kGivenColumns. Both cut the same fields, as 11-13 are blank in
  // every line.
  EXPECT_EQ(run.standardError,
            "IN.TXT: Spalten 1-13,14-24,25-38,39-48\nIN.TXT → IN.KOR: 7 Punkte\n");
}

// What a reader refuses: the status, the file's line, and the next file.
TEST(Readers, RefusalsEndWithTheirStatusAndLine) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> reader;
    std::string next;  // a file the reader reads
    int status;
    std::string line;
    int pointsWritten;  // by both files, in the closing line
  };
  const std::string point = "110001+00001001 81..00+04512345 82..00+05412300 \r\n";
  // In the first case the word at column 17 has 6 digits instead of 8; the two points before it
  // stay written and NEXT.TXT adds one, giving 3. In the second nothing of IN.TXT is written. In
  // the third, column 5 is blank in both lines, but the gap before the northing is column 17 in
  // one and 18 in the other, so no blank column is shared there; the 7 points are the lines of
  // NEXT.TXT.
  const Case cases[] = {
      {"a word cut short",
       point + point + "110003+00001003 81..00+045123\r\n",
       {"--gsi"},
       point,
       80,
       "IN.TXT: Fehler 80 (GSI-Wort nicht lesbar: das Wort ab Spalte 17 ist "
       "abgeschnitten) in Zeile 3; IN.KOR unvollständig: 2 Punkte\n",
       3},
      {"a file in feet",
       "110001+00001001 81..01+04512345 82..01+05412300 \r\n",
       {"--gsi"},
       point,
       81,
       "IN.TXT: Fehler 81 (Einheit nicht umgerechnet: die Koordinate ab Spalte 17 ist "
       "in Einheit 1, 1/1000 Fuß; ob internationaler oder US-Fuß, sagt die Datei nicht: in "
       "Metern aufzeichnen) in Zeile 1\n",
       1},
      {"no layout",
       "1001 4512345.678 5412345.670\r\n1002  4512346.678 5412346.670\r\n",
       {"--columns", "auto"},
       RightAlignedForInference(),
       82,
       "IN.TXT: Fehler 82 (keine Spalten gefunden: die Punktzeilen der ersten 200 Zeilen "
       "trennen Punktnummer, Rechts- und Hochwert nicht durch gemeinsame Leerspalten; "
       "--columns oder --separator angeben, koordkonv --ruler zeigt die Datei)\n",
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.Write("IN.TXT", c.input);
    folder.Write("NEXT.TXT", c.next);
    // With --quiet the file that succeeds leaves no line, nor do the columns found for it, so
    // standard error is exactly the refusal and the closing line.
    std::vector<std::string> arguments = {"--kor", "--quiet"};
    arguments.insert(arguments.end(), c.reader.begin(), c.reader.end());
    arguments.insert(arguments.end(), {"IN.TXT", "NEXT.TXT"});
    const ArgumentRun run = RunWithArguments(folder.Path(), arguments, kXterm);
    // The refusal's status must outlast the file converted after it.
    EXPECT_EQ(run.end.status, c.status);
    EXPECT_EQ(run.standardError, c.line + "Dateien umgewandelt: 1, Punkte geschrieben: " +
                                     std::to_string(c.pointsWritten) +
                                     ", Dateien fehlgeschlagen: 1\n");
    EXPECT_TRUE(std::filesystem::exists(test::DiskPath(folder / "NEXT.KOR")));
  }
}

}  // namespace
}  // namespace kk
