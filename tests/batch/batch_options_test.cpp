// The batch mode's command line: every option read into what it asks for,
// and every refusal as the one line it prints.

#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kk {
namespace {

// Each argument list is parsed against a message table, and the BatchParse that comes back carries
// either options or a refusal line. The accepting tests assert the options before they read them
// and print the refusal if there are none; the refusing tests compare the whole line. This helper
// fixes the English table, so the test of the German lines calls the parser itself. The last test
// covers the separate question that IsBatchCall answers: whether an argument list asks for the
// batch mode at all.
BatchParse Parse(const std::vector<std::string_view>& arguments) {
  return ParseBatchArguments(arguments, kEnglishMessages);
}

// The order is point number, easting, northing, height, as the refusals below name them. The
// easting stands to the right of the northing here, so ranges that were sorted or had to ascend
// across the fields would fail the tests that use this layout.
const FieldLayout kFourRanges{{11, 17}, {40, 54}, {20, 34}, {60, 74}};

TEST(BatchOptions, AFormatColumnsAndInputsGiveTheirLayoutAndNames) {
  const BatchParse parse =
      Parse({"--kor", "--columns", "11-17,40-54,20-34,60-74", "A.TXT", "sub/B.TXT"});
  // An assertion, not an expectation: the next line dereferences the optional, which is empty
  // after a refusal.
  ASSERT_TRUE(parse.options) << parse.refusal;
  const BatchOptions& options = *parse.options;
  EXPECT_EQ(options.conversion.outputFormat, OutputFormat::KOR);
  EXPECT_EQ(options.conversion.layout, kFourRanges);
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"A.TXT", "sub/B.TXT"}));
  // From here on the defaults: with only a format, columns and inputs given, each flag is off, an
  // existing output is refused and no output name is set.
  EXPECT_FALSE(options.ruler);
  EXPECT_FALSE(options.conversion.everySecondLine);
  EXPECT_FALSE(options.conversion.pointsOnly);
  EXPECT_FALSE(options.quiet);
  EXPECT_EQ(options.existing, ExistingOutput::Refuse);
  EXPECT_FALSE(options.output);
}

TEST(BatchOptions, EveryOptionSetsWhatItNames) {
  // The input comes first and the values are joined with an equals sign, where the test above puts
  // the options first and gives the value as an argument of its own. Both forms must give the same
  // layout.
  const BatchParse parse =
      Parse({"IN.TXT", "--quiet", "--asc", "--append", "--points-only", "--every-second-line",
             "--columns=11-17,40-54,20-34,60-74", "--output=OUT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  const BatchOptions& options = *parse.options;
  EXPECT_EQ(options.conversion.outputFormat, OutputFormat::ASC);
  EXPECT_EQ(options.conversion.layout, kFourRanges);
  EXPECT_TRUE(options.conversion.everySecondLine);
  EXPECT_TRUE(options.conversion.pointsOnly);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.existing, ExistingOutput::Append);
  EXPECT_EQ(options.output, "OUT");
  EXPECT_EQ(options.inputs, std::vector<std::string>{"IN.TXT"});

  // --overwrite and --append exclude each other, so the second one needs a parse of its own. Three
  // ranges are enough, as the height may be left out.
  const BatchParse overwrite =
      Parse({"--kor", "--overwrite", "--columns", "1-2,3-4,5-6", "--output", "", "IN.TXT"});
  ASSERT_TRUE(overwrite.options) << overwrite.refusal;
  EXPECT_EQ(overwrite.options->existing, ExistingOutput::Overwrite);
  // An empty value still counts as given: an output that was never set would not compare equal to
  // the empty text.
  EXPECT_EQ(overwrite.options->output, "");
}

TEST(BatchOptions, AfterTwoDashesEveryArgumentIsAnInput) {
  // Behind the two dashes --asc neither collides with --kor nor changes the format, and -x is not
  // refused as an unknown option.
  const BatchParse parse = Parse({"--kor", "--columns", "1-2,3-4,5-6", "--", "--asc", "-x"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  EXPECT_EQ(parse.options->conversion.outputFormat, OutputFormat::KOR);
  EXPECT_EQ(parse.options->inputs, (std::vector<std::string>{"--asc", "-x"}));
}

TEST(BatchOptions, RulerTakesOneInput) {
  // The ruler needs neither a format nor columns, and with a format it is refused.
  const BatchParse parse = Parse({"--ruler", "IN.TXT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  EXPECT_TRUE(parse.options->ruler);
  EXPECT_EQ(parse.options->inputs, std::vector<std::string>{"IN.TXT"});
}

TEST(BatchOptions, ALoneDashIsTheStandardInput) {
  // A single dash must not fall under the unknown short options. It keeps its place among the
  // inputs; a second one would be refused.
  const BatchParse parse = Parse({"--kor", "--columns", "1-2,3-4,5-6", "-", "A.TXT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  EXPECT_EQ(parse.options->inputs, (std::vector<std::string>{"-", "A.TXT"}));
}

// Columns are read as the dialogue reads a typed column: the number the text
// begins with, rounded half to even.
TEST(BatchOptions, ColumnsAreReadAsTheDialogueReadsThem) {
  // With three ranges the height stays {0, 0}. Blanks around numbers, dashes and commas do not
  // matter. Halves go to the even neighbour: 1.5-10.5 gives 2 to 10 and 2.5-3.5 gives 2 to 4. &HA
  // is hexadecimal 10 and 1E2 is 100, so &HA-1E2 gives 10 to 100. In 10cm the number ends before
  // the letters. 32767 is the last column accepted.
  const struct {
    const char* columns;
    FieldLayout layout;
  } cases[] = {
      {"1-10,11-30,31-50", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
      {"1-10,11-30,31-50,51-70", {{1, 10}, {11, 30}, {31, 50}, {51, 70}}},
      {" 1 - 10 ,11-30,31-50", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
      {"1.5-10.5,2.5-3.5,&HA-1E2", {{2, 10}, {2, 4}, {10, 100}, {0, 0}}},
      {"+3-5,11-30,31-50,51-32767", {{3, 5}, {11, 30}, {31, 50}, {51, 32767}}},
      {"1-10cm,11-30,31-50", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
  };
  for (const auto& c : cases) {
    const BatchParse parse = Parse({"--kor", "--columns", c.columns, "IN.TXT"});
    ASSERT_TRUE(parse.options) << c.columns << ": " << parse.refusal;
    EXPECT_EQ(parse.options->conversion.layout, c.layout) << c.columns;
  }
}

// One refused command line. The arguments are views of string literals, which live as long as the
// program, so copies of a case stay valid.
struct RefusalCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters and digits.
  const char* name;
  std::vector<std::string_view> arguments;
  // The expected text without the leading program name and the final newline, which the test adds.
  std::string line;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of RefusalCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class BatchRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BatchRefusal, IsTheOneLineThatNamesTheProblem) {
  const RefusalCase& c = GetParam();
  const BatchParse parse = Parse(c.arguments);
  EXPECT_FALSE(parse.options);
  // The whole text is compared, so a second complaint or a missing newline fails as well.
  EXPECT_EQ(parse.refusal, "koordkonv: " + c.line + "\n");
}

// The refused value follows the last blank; for an empty --columns= nothing follows and the line
// ends there.
const std::string kMalformed =
    "--columns expects three or four ranges first-last, separated by commas: ";
// Stands between the field's name and the complete --columns value, whereas an unusable column is
// reported with its own range only.
const std::string kNotGreater = ": last column not greater than the first: ";

// Some cases have more than one problem and fix which is told: ShortOption also lacks columns, yet
// the unknown option is named. An escape character is shown as a question mark, so it never
// reaches the terminal. In -7-17 the first dash is a sign and the second separates, so the first
// column is -7. 0.5 rounds to 0 and is refused as no column, but quoted as typed. 31-31.4 rounds
// to 31 and 31, which is not greater.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRefusal,
    ::testing::Values(
        RefusalCase{"StandardInputTwice",
                    {"--kor", "--columns", "1-2,3-4,5-6", "-", "IN.TXT", "-"},
                    "- (standard input) can be read only once"},
        RefusalCase{"UnknownOption",
                    {"--kor", "--colums", "1-2,3-4,5-6", "IN.TXT"},
                    "unknown option: --colums (koordkonv --help)"},
        RefusalCase{
            "ShortOption", {"--kor", "-q", "IN.TXT"}, "unknown option: -q (koordkonv --help)"},
        RefusalCase{"ValueOnAFlag",
                    {"--kor=yes", "--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "unknown option: --kor=yes (koordkonv --help)"},
        RefusalCase{"ControlsInAnUnknownOption",
                    {"--kor", "--\x1b[2J", "IN.TXT"},
                    "unknown option: --?[2J (koordkonv --help)"},
        RefusalCase{
            "NoFormat", {"--columns", "1-2,3-4,5-6", "IN.TXT"}, "--kor or --asc is missing"},
        RefusalCase{"BothFormats",
                    {"--kor", "--asc", "--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "--kor and --asc exclude each other"},
        RefusalCase{"FormatTwice",
                    {"--kor", "--kor", "--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "--kor given twice"},
        RefusalCase{"ColumnsTwice",
                    {"--kor", "--columns", "1-2,3-4,5-6", "--columns=1-2,3-4,5-6", "IN.TXT"},
                    "--columns given twice"},
        RefusalCase{"NoColumns", {"--kor", "IN.TXT"}, "--columns, --gsi or --separator is missing"},
        RefusalCase{
            "ColumnsWithoutValue", {"IN.TXT", "--kor", "--columns"}, "--columns without a value"},
        RefusalCase{"OutputWithoutValue",
                    {"--kor", "--columns", "1-2,3-4,5-6", "IN.TXT", "--output"},
                    "--output without a value"},
        RefusalCase{
            "TwoRanges", {"--kor", "--columns", "1-2,3-4", "IN.TXT"}, kMalformed + "1-2,3-4"},
        RefusalCase{"FiveRanges",
                    {"--kor", "--columns", "1-2,3-4,5-6,7-8,9-10", "IN.TXT"},
                    kMalformed + "1-2,3-4,5-6,7-8,9-10"},
        RefusalCase{"RangeWithoutDash",
                    {"--kor", "--columns", "1-2,3,5-6", "IN.TXT"},
                    kMalformed + "1-2,3,5-6"},
        RefusalCase{"RangeWithoutLast",
                    {"--kor", "--columns", "1-2,3-,5-6", "IN.TXT"},
                    kMalformed + "1-2,3-,5-6"},
        RefusalCase{"TrailingComma",
                    {"--kor", "--columns", "1-2,3-4,5-6,", "IN.TXT"},
                    kMalformed + "1-2,3-4,5-6,"},
        RefusalCase{"EmptyColumns", {"--kor", "--columns=", "IN.TXT"}, kMalformed},
        RefusalCase{"PointNumberBackwards",
                    {"--kor", "--columns", "10-1,11-30,31-50", "IN.TXT"},
                    "--columns: point number" + kNotGreater + "10-1,11-30,31-50"},
        RefusalCase{"EastingOneColumn",
                    {"--kor", "--columns", "1-10,11-11,31-50", "IN.TXT"},
                    "--columns: easting" + kNotGreater + "1-10,11-11,31-50"},
        RefusalCase{"NorthingRoundedOntoItsFirst",
                    {"--kor", "--columns", "1-10,11-30,31-31.4", "IN.TXT"},
                    "--columns: northing" + kNotGreater + "1-10,11-30,31-31.4"},
        // A column the conversion cannot use is refused before any file is
        // looked at, with the field and the column named.
        RefusalCase{"FirstColumnZero",
                    {"--kor", "--columns", "0-4,7-17,20-30", "IN.TXT"},
                    "--columns: point number 0-4: 0 is no column; the columns count from 1"},
        RefusalCase{"RoundedToZero",
                    {"--kor", "--columns", "0.5-4,7-17,20-30", "IN.TXT"},
                    "--columns: point number 0.5-4: 0.5 is no column; the columns count from 1"},
        RefusalCase{"Negative",
                    {"--kor", "--columns", "1-4,-7-17,20-30", "IN.TXT"},
                    "--columns: easting -7-17: -7 is no column; the columns count from 1"},
        RefusalCase{"BeyondTheLastColumn",
                    {"--kor", "--columns", "1-10,11-99999,20-30", "IN.TXT"},
                    "--columns: easting 11-99999: 99999 is beyond the last column 32767"},
        RefusalCase{"HeightBeyondTheLastColumn",
                    {"--kor", "--columns", "1-10,11-30,31-50,51-1E9", "IN.TXT"},
                    "--columns: height 51-1E9: 1E9 is beyond the last column 32767"},
        RefusalCase{"NotANumber",
                    {"--kor", "--columns", "1-10,11-30,31-50,x-y", "IN.TXT"},
                    "--columns: height x-y: x is not a column number"},
        RefusalCase{"HeightBackwards",
                    {"--kor", "--columns", "1-10,11-30,31-50,70-60", "IN.TXT"},
                    "--columns: height" + kNotGreater + "1-10,11-30,31-50,70-60"},
        RefusalCase{"OverwriteAndAppend",
                    {"--kor", "--columns", "1-2,3-4,5-6", "--overwrite", "--append", "IN.TXT"},
                    "--overwrite and --append exclude each other"},
        RefusalCase{"NoInput", {"--kor", "--columns", "1-2,3-4,5-6"}, "no input file"},
        RefusalCase{"OutputWithTwoInputs",
                    {"--kor", "--columns", "1-2,3-4,5-6", "--output", "OUT", "A.TXT", "B.TXT"},
                    "--output needs exactly one input file"},
        RefusalCase{"RulerWithoutInput", {"--ruler"}, "--ruler needs exactly one input file"},
        RefusalCase{"RulerWithTwoInputs",
                    {"--ruler", "A.TXT", "B.TXT"},
                    "--ruler needs exactly one input file"},
        RefusalCase{"RulerWithAFormat",
                    {"--ruler", "--kor", "A.TXT"},
                    "--ruler takes no other option: --kor"}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusals come from the table they are given, values and all.
TEST(BatchRefusal, IsInTheLanguageOfItsTable) {
  // The cases cover a plain line, one with an umlaut or sharp s, one that puts in a field's name,
  // and one that puts in an option. The field's name changes with the table too: easting becomes
  // Rechtswert.
  const struct {
    std::vector<std::string_view> arguments;
    std::string german;
  } cases[] = {
      {{"--kor", "-q", "IN.TXT"}, "unbekannte Option: -q (koordkonv --help)"},
      {{"--kor", "--asc", "--columns", "1-2,3-4,5-6", "IN.TXT"},
       "--kor und --asc schließen einander aus"},
      {{"--kor", "--columns", "1-10,11-11,31-50", "IN.TXT"},
       "--columns: Rechtswert: letzte Spalte nicht größer als die erste: 1-10,11-11,31-50"},
      {{"--ruler", "--kor", "A.TXT"}, "--ruler nimmt keine weitere Option: --kor"},
  };
  for (const auto& c : cases) {
    // The program's name and the option names stay the same in both languages.
    EXPECT_EQ(ParseBatchArguments(c.arguments, kGermanMessages).refusal,
              "koordkonv: " + c.german + "\n");
  }
}

TEST(IsBatchCall, AnyBatchOptionAskedForItUnlessHelpOrVersionIs) {
  // An option that takes a value is recognised with the value joined on, as in --columns=1-2, but
  // a flag is not, so --kor=1 does not ask for the batch mode. Help and version win wherever they
  // stand, in the short form too. The search stops at two dashes. The arguments need not be
  // complete: --quiet alone is a batch call.
  const struct {
    std::vector<std::string_view> arguments;
    bool batch;
  } cases[] = {
      {{}, false},
      {{"IN.TXT"}, false},
      {{"--bogus"}, false},
      {{"--help"}, false},
      {{"--kor"}, true},
      {{"IN.TXT", "--asc"}, true},
      {{"--ruler", "IN.TXT"}, true},
      {{"--columns=1-2"}, true},
      {{"--quiet"}, true},
      {{"--kor", "--help"}, false},
      {{"--version", "--kor"}, false},
      {{"--kor", "-h"}, false},
      {{"-V", "--asc"}, false},
      {{"--", "--kor"}, false},
      {{"--kor=1"}, false},
  };
  for (const auto& c : cases) {
    // Two differing booleans would not tell which case failed, so the arguments are joined for the
    // message.
    std::string shown;
    for (const std::string_view a : c.arguments) shown += std::string(a) + " ";
    EXPECT_EQ(IsBatchCall(c.arguments), c.batch) << shown;
  }
}

}  // namespace
}  // namespace kk
