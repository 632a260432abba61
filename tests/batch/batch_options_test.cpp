// The batch mode's command line: every option read into what it asks for,
// and every refusal as the one line it prints.

#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kk {
namespace {

BatchParse Parse(const std::vector<std::string_view>& arguments) {
  return ParseBatchArguments(arguments);
}

const FieldLayout kFourRanges{{11, 17}, {40, 54}, {20, 34}, {60, 74}};

TEST(BatchOptions, AFormatColumnsAndInputsGiveTheirLayoutAndNames) {
  const BatchParse parse =
      Parse({"--kor", "--columns", "11-17,40-54,20-34,60-74", "A.TXT", "sub/B.TXT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  const BatchOptions& options = *parse.options;
  EXPECT_EQ(options.format, OutputFormat::KOR);
  EXPECT_EQ(options.layout, kFourRanges);
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"A.TXT", "sub/B.TXT"}));
  EXPECT_FALSE(options.ruler);
  EXPECT_FALSE(options.skipEverySecondLine);
  EXPECT_FALSE(options.pointsOnly);
  EXPECT_FALSE(options.quiet);
  EXPECT_EQ(options.existing, ExistingOutput::Refuse);
  EXPECT_FALSE(options.output);
}

TEST(BatchOptions, EveryOptionSetsWhatItNames) {
  const BatchParse parse =
      Parse({"IN.TXT", "--quiet", "--asc", "--append", "--points-only", "--every-second-line",
             "--columns=11-17,40-54,20-34,60-74", "--output=OUT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  const BatchOptions& options = *parse.options;
  EXPECT_EQ(options.format, OutputFormat::ASC);
  EXPECT_EQ(options.layout, kFourRanges);
  EXPECT_TRUE(options.skipEverySecondLine);
  EXPECT_TRUE(options.pointsOnly);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.existing, ExistingOutput::Append);
  EXPECT_EQ(options.output, "OUT");
  EXPECT_EQ(options.inputs, std::vector<std::string>{"IN.TXT"});

  const BatchParse overwrite =
      Parse({"--kor", "--overwrite", "--columns", "1-2,3-4,5-6", "--output", "", "IN.TXT"});
  ASSERT_TRUE(overwrite.options) << overwrite.refusal;
  EXPECT_EQ(overwrite.options->existing, ExistingOutput::Overwrite);
  EXPECT_EQ(overwrite.options->output, "");
}

TEST(BatchOptions, AfterTwoDashesEveryArgumentIsAnInput) {
  const BatchParse parse = Parse({"--kor", "--columns", "1-2,3-4,5-6", "--", "--asc", "-x"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  EXPECT_EQ(parse.options->format, OutputFormat::KOR);
  EXPECT_EQ(parse.options->inputs, (std::vector<std::string>{"--asc", "-x"}));
}

TEST(BatchOptions, RulerTakesOneInput) {
  const BatchParse parse = Parse({"--ruler", "IN.TXT"});
  ASSERT_TRUE(parse.options) << parse.refusal;
  EXPECT_TRUE(parse.options->ruler);
  EXPECT_EQ(parse.options->inputs, std::vector<std::string>{"IN.TXT"});
}

// Columns are read as the dialogue reads a typed column: the number the text
// begins with, rounded half to even, 0 for no number, and a value outside 16
// bits keeps the column's 0.
TEST(BatchOptions, ColumnsAreReadAsTheDialogueReadsThem) {
  const struct {
    const char* columns;
    FieldLayout layout;
  } cases[] = {
      {"1-10,11-30,31-50", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
      {"1-10,11-30,31-50,51-70", {{1, 10}, {11, 30}, {31, 50}, {51, 70}}},
      {" 1 - 10 ,11-30,31-50", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
      {"0.5-10.5,2.5-3.5,&HA-1E2", {{0, 10}, {2, 4}, {10, 100}, {0, 0}}},
      {"-3-5,11-30,31-50", {{-3, 5}, {11, 30}, {31, 50}, {0, 0}}},
      {"1-10,11-30,31-50,x-y", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
      {"1-10,11-30,31-50,70-60", {{1, 10}, {11, 30}, {31, 50}, {70, 60}}},
      {"1-10,11-30,31-50,51-99999", {{1, 10}, {11, 30}, {31, 50}, {51, 0}}},
      {"1-10cm,11-30,31-50", {{1, 10}, {11, 30}, {31, 50}, {0, 0}}},
  };
  for (const auto& c : cases) {
    const BatchParse parse = Parse({"--kor", "--columns", c.columns, "IN.TXT"});
    ASSERT_TRUE(parse.options) << c.columns << ": " << parse.refusal;
    EXPECT_EQ(parse.options->layout, c.layout) << c.columns;
  }
}

struct RefusalCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::string line;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class BatchRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BatchRefusal, IsTheOneLineThatNamesTheProblem) {
  const RefusalCase& c = GetParam();
  const BatchParse parse = Parse(c.arguments);
  EXPECT_FALSE(parse.options);
  EXPECT_EQ(parse.refusal, "koordkonv: " + c.line + "\n");
}

const std::string kMalformed =
    "--columns erwartet drei oder vier Bereiche Anfang-Ende, durch Kommas getrennt / --columns "
    "expects three or four ranges first-last, separated by commas: ";
const std::string kNotGreater =
    ": letzte Spalte nicht größer als die erste / last column not greater than the first: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRefusal,
    ::testing::Values(
        RefusalCase{"UnknownOption",
                    {"--kor", "--colums", "1-2,3-4,5-6", "IN.TXT"},
                    "unbekannte Option / unknown option: --colums (koordkonv --help)"},
        RefusalCase{"ShortOption",
                    {"--kor", "-q", "IN.TXT"},
                    "unbekannte Option / unknown option: -q (koordkonv --help)"},
        RefusalCase{"ValueOnAFlag",
                    {"--kor=yes", "--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "unbekannte Option / unknown option: --kor=yes (koordkonv --help)"},
        RefusalCase{"ControlsInAnUnknownOption",
                    {"--kor", "--\x1b[2J", "IN.TXT"},
                    "unbekannte Option / unknown option: --?[2J (koordkonv --help)"},
        RefusalCase{"NoFormat",
                    {"--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "--kor oder --asc fehlt / --kor or --asc is missing"},
        RefusalCase{"BothFormats",
                    {"--kor", "--asc", "--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "--kor und --asc schließen einander aus / exclude each other"},
        RefusalCase{"FormatTwice",
                    {"--kor", "--kor", "--columns", "1-2,3-4,5-6", "IN.TXT"},
                    "--kor zweimal angegeben / given twice"},
        RefusalCase{"ColumnsTwice",
                    {"--kor", "--columns", "1-2,3-4,5-6", "--columns=1-2,3-4,5-6", "IN.TXT"},
                    "--columns zweimal angegeben / given twice"},
        RefusalCase{"NoColumns",
                    {"--kor", "IN.TXT"},
                    "--columns, --gsi oder --separator fehlt / --columns, --gsi or --separator is "
                    "missing"},
        RefusalCase{"ColumnsWithoutValue",
                    {"IN.TXT", "--kor", "--columns"},
                    "--columns ohne Wert / without a value"},
        RefusalCase{"OutputWithoutValue",
                    {"--kor", "--columns", "1-2,3-4,5-6", "IN.TXT", "--output"},
                    "--output ohne Wert / without a value"},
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
                    "--columns: Punktnummer / point number" + kNotGreater + "10-1,11-30,31-50"},
        RefusalCase{"EastingOneColumn",
                    {"--kor", "--columns", "1-10,11-11,31-50", "IN.TXT"},
                    "--columns: Rechtswert / easting" + kNotGreater + "1-10,11-11,31-50"},
        RefusalCase{"NorthingRoundedOntoItsFirst",
                    {"--kor", "--columns", "1-10,11-30,31-31.4", "IN.TXT"},
                    "--columns: Hochwert / northing" + kNotGreater + "1-10,11-30,31-31.4"},
        RefusalCase{"OverwriteAndAppend",
                    {"--kor", "--columns", "1-2,3-4,5-6", "--overwrite", "--append", "IN.TXT"},
                    "--overwrite und --append schließen einander aus / exclude each other"},
        RefusalCase{
            "NoInput", {"--kor", "--columns", "1-2,3-4,5-6"}, "keine Eingabedatei / no input file"},
        RefusalCase{"OutputWithTwoInputs",
                    {"--kor", "--columns", "1-2,3-4,5-6", "--output", "OUT", "A.TXT", "B.TXT"},
                    "--output braucht genau eine Eingabedatei / needs exactly one input file"},
        RefusalCase{"RulerWithoutInput",
                    {"--ruler"},
                    "--ruler braucht genau eine Eingabedatei / needs exactly one input file"},
        RefusalCase{"RulerWithTwoInputs",
                    {"--ruler", "A.TXT", "B.TXT"},
                    "--ruler braucht genau eine Eingabedatei / needs exactly one input file"},
        RefusalCase{"RulerWithAFormat",
                    {"--ruler", "--kor", "A.TXT"},
                    "--ruler nimmt keine weitere Option / takes no other option: --kor"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsBatchCall, AnyBatchOptionAskedForItUnlessHelpOrVersionIs) {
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
    std::string shown;
    for (const std::string_view a : c.arguments) shown += std::string(a) + " ";
    EXPECT_EQ(IsBatchCall(c.arguments), c.batch) << shown;
  }
}

}  // namespace
}  // namespace kk
