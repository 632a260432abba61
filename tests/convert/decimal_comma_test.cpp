// Numbers with a decimal comma: made readable by the one number rule, and
// told apart from commas that are no decimal mark.

#include "convert/decimal_comma.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/parse_number.h"

namespace kk {
namespace {

TEST(WithDecimalPoints, EveryCommaBecomesAPointAndTheValueIsWhole) {
  struct Case {
    const char* text;
    const char* readable;
    double value;
  };
  const Case cases[] = {
      {"4512291,449", "4512291.449", 4512291.449},
      {"-0,5", "-0.5", -0.5},
      {"  345,12  ", "  345.12  ", 345.12},
      {",5", ".5", 0.5},
      {"12,", "12.", 12},
      {"1,2,3", "1.2.3", 1.2},  // a second mark ends the number, as a second point does
      {"4512291.449", "4512291.449", 4512291.449},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string buffer;
    const std::string_view readable = WithDecimalPoints(c.text, buffer);
    EXPECT_EQ(readable, c.readable);
    EXPECT_EQ(ParseNumber(readable), c.value);
  }
}

TEST(WithDecimalPoints, ATextWithoutACommaIsNotCopied) {
  const std::string_view text = "4512291.449";
  std::string buffer = "untouched";
  EXPECT_EQ(WithDecimalPoints(text, buffer).data(), text.data());
  EXPECT_EQ(buffer, "untouched");
}

TEST(HasCommaBetweenDigits, OnlyACommaWithADigitOnEachSide) {
  struct Case {
    const char* text;
    bool found;
  };
  const Case cases[] = {
      {"4512291,449", true},  {"  0,5", true}, {"x1,2y", true}, {"1,", false},
      {",5", false},          {"a,b", false},  {"1 ,2", false}, {"1, 2", false},
      {"4512291.449", false}, {"", false},     {",", false},    {"1,,2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HasCommaBetweenDigits(c.text), c.found);
  }
}

}  // namespace
}  // namespace kk
