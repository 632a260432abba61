// The layout found from a file's point lines, and what is no layout.

#include "batch/column_inference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kk {
namespace {

using Lines = std::vector<std::string>;

// Runs of digits are counted, not fields: a decimal point ends a run, so "ST 1001 1.5" has three
// (1001, 1 and 5) and "ST 1001 15" only two. Letters beside the digits do not matter, which lets
// "P1 x2 y3" pass.
TEST(IsPointLine, ThreeRunsOfDigits) {
  struct Case {
    const char* line;
    bool point;
  };
  const Case cases[] = {
      {"1001 4512345.678 5412345.678", true},  // five runs
      {"1 2 3", true},
      {"P1 x2 y3", true},
      {"12 34", false},
      {"PktNr Rechtswert Hochwert", false},
      {"", false},
      {"ST 1001 1.5", true},
      {"ST 1001 15", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsPointLine(c.line), c.point);
  }
}

// Blanks and tabs around the text are ignored, but one inside it is refused. One sign may lead and
// at least one digit is needed, so .5 is a number while a lone point or sign is none. Exponents
// and the &H form are refused.
TEST(IsNumberText, SignDigitsPointsAndCommas) {
  struct Case {
    const char* text;
    bool number;
  };
  const Case cases[] = {
      {"4512345.678", true}, {"  -52.5 ", true}, {"+0", true},   {"4512291,449", true},
      {".5", true},          {"\t12\t", true},   {"12a", false}, {"1 2", false},
      {"-", false},          {".", false},       {"", false},    {"+-5", false},
      {"&H1F", false},       {"1E3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsNumberText(c.text), c.number);
  }
}

struct InferenceCase {
  // Holds blanks and commas, which GoogleTest does not allow in test names, so the names are built
  // from the index and the label is shown through PrintTo.
  const char* label;
  Lines lines;
  std::optional<FieldLayout> layout;
};

// GoogleTest finds this function through the namespace of the parameter type; without it a failed
// case would be shown as raw bytes.
void PrintTo(const InferenceCase& c, std::ostream* os) { *os << c.label; }

class InferColumnsCases : public ::testing::TestWithParam<InferenceCase> {};

TEST_P(InferColumnsCases, FindsTheLayoutOrNone) {
  const InferenceCase& c = GetParam();
  const std::optional<FieldLayout> layout = InferColumns(c.lines);
  // Ends the test when only one side has a layout, so that neither optional is read while empty.
  ASSERT_EQ(layout.has_value(), c.layout.has_value());
  if (layout) {
    EXPECT_EQ(ColumnsText(*layout), ColumnsText(*c.layout));
  }
}

// A height of {0, 0} means that there is none.
constexpr FieldLayout kNoHeight(ColumnRange p, ColumnRange e, ColumnRange n) {
  return {p, e, n, {0, 0}};
}

INSTANTIATE_TEST_SUITE_P(
    Files, InferColumnsCases,
    ::testing::Values(
        InferenceCase{"right-aligned numbers, a header, a blank line and non-point lines",
                      {"PktNr     Rechtswert    Hochwert      Hoehe", "",
                       "1001      4512345.678   5412345.678   123.456", "ST 1001",
                       "P17         4512.5         412.67      -3.1",
                       "1002      4512346.1     5412346.01      0.5", "END"},
                      FieldLayout{{1, 10}, {11, 21}, {22, 35}, {36, 45}}},
        InferenceCase{"a station line with three runs of digits is a point line",
                      {"1001      4512345.678   5412345.678", "ST 1001   1.500"},
                      kNoHeight({1, 10}, {11, 21}, {22, 35})},
        InferenceCase{
            "left-aligned fields of varying width, no height",
            {"1    4512345.678 5412345.678", "1002 45123.6     5412.1", "H66  4.5         5.25"},
            kNoHeight({1, 5}, {6, 16}, {17, 28})},
        InferenceCase{
            "a code between the point number and the coordinates is passed over",
            {"1001 MP 4512345.678 5412345.678 123.4", "1002 GR 4512346.678 5412346.678 123.5"},
            FieldLayout{{1, 5}, {8, 19}, {20, 31}, {32, 37}}},
        InferenceCase{"a height missing on some lines is still the height",
                      {"1 10.5 20.5 3.25", "2 11.5 21.5"},
                      FieldLayout{{1, 2}, {3, 6}, {7, 11}, {12, 16}}},
        InferenceCase{"a fifth field is not read",
                      {"1 10.5 20.5 3.25 7", "2 11.5 21.5 3.50 8"},
                      FieldLayout{{1, 2}, {3, 6}, {7, 11}, {12, 16}}},
        InferenceCase{"decimal commas are numbers",
                      {"1001 4512291,449 5412345,123 345,12"},
                      FieldLayout{{1, 5}, {6, 16}, {17, 28}, {29, 35}}},
        InferenceCase{"a one-digit easting right behind the point number keeps two columns",
                      {"PktNr   8 71    45120"},
                      FieldLayout{{1, 7}, {8, 9}, {10, 12}, {13, 21}}},
        InferenceCase{"a one-column point number and easting share the blank between them",
                      {"1 2 3.5 4.5", "7 8 9.5 1.5"},
                      FieldLayout{{1, 2}, {2, 3}, {4, 7}, {8, 11}}},
        InferenceCase{"no point line", {"PktNr Rechtswert Hochwert", "", "END"}, std::nullopt},
        InferenceCase{"an empty file", {}, std::nullopt},
        InferenceCase{"one number field only: the fields touch",
                      {"1001 4512345.6785412345.678", "1002 4512346.6785412346.678"},
                      std::nullopt},
        InferenceCase{"lines that do not share their columns",
                      {"1001 4512345.678 5412345.678", "1002   4512346.678  5412346.678"},
                      std::nullopt},
        InferenceCase{"text where the numbers would be",
                      {"1001 A4512345 B5412345 C1", "1002 1.0 2.0 3.0"},
                      std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The text has the form that the --columns option takes; without a height the fourth range is left
// out rather than written as 0-0.
TEST(ColumnsText, TheFormOfColumns) {
  EXPECT_EQ(ColumnsText({{1, 10}, {11, 24}, {25, 38}, {39, 48}}), "1-10,11-24,25-38,39-48");
  EXPECT_EQ(ColumnsText({{1, 10}, {11, 24}, {25, 38}, {0, 0}}), "1-10,11-24,25-38");
}

}  // namespace
}  // namespace kk
