// A field's text straight to its fixed form against the two steps it stands
// for: ParseNumber, then WriteFixed. Every text must give the same bytes,
// through WriteFixedFromText and, where it takes the text, through
// WriteOwnDigits alone.

#include "numbers/fixed_from_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "numbers/format_fixed.h"
#include "numbers/own_digits.h"
#include "numbers/parse_number.h"

namespace kk {
namespace {

// Runs each text through WriteFixedFromText and through ParseNumber followed by WriteFixed, and
// compares the resulting strings byte for byte. The two-step result is the only reference, so
// malformed or empty texts need no expected value of their own: both ways must merely treat them
// alike. Random texts come from RandomDecimal with fixed seeds, so a failure can be repeated; a
// fixed list adds the edge cases.
std::string TwoSteps(const std::string& text, NumberPattern pattern) {
  char room[kMaxFixedLength];
  return {room, WriteFixed(room, ParseNumber(text), pattern)};
}

std::string Direct(const std::string& text, NumberPattern pattern) {
  char room[kMaxFixedLength];
  return {room, WriteFixedFromText(room, text, pattern)};
}

// The own digits, or "(not taken)".
std::string OwnDigits(const std::string& text, NumberPattern pattern) {
  char room[kMaxFixedLength];
  char* const end = WriteOwnDigits(room, text, pattern);
  return end == nullptr ? "(not taken)" : std::string(room, static_cast<std::size_t>(end - room));
}

void ExpectSameAsTwoSteps(const std::string& text, NumberPattern pattern) {
  const std::string expected = TwoSteps(text, pattern);
  ASSERT_EQ(Direct(text, pattern), expected)
      << '"' << text << "\" with " << pattern.integers << '.' << pattern.decimals;
  const std::string own = OwnDigits(text, pattern);
  if (own != "(not taken)") {
    ASSERT_EQ(own, expected) << '"' << text << "\" with " << pattern.integers << '.'
                             << pattern.decimals;
  }
}

// A decimal text around the limits of the own-digits path: `digits` digits
// in all (some of them leading zeros), `decimals` of them after the point.
std::string RandomDecimal(std::mt19937_64& random, int digits, int decimals) {
  std::string text(random() % 3, ' ');
  const int sign = static_cast<int>(random() % 4);
  if (sign == 1) text += '-';
  if (sign == 2) text += '+';
  // A third of the texts draw 0 to 3 leading zeros. They count towards `digits`, so a short text
  // can consist of zeros alone.
  const int zeros = random() % 3 == 0 ? static_cast<int>(random() % 4) : 0;
  for (int at = 0; at < digits; ++at) {
    // With 5 digits and 2 decimals the point goes in before the fourth digit. With no decimals the
    // loop ends before this index, and the text has no point.
    if (at == digits - decimals) text += '.';
    // Runs of nines and zeros reach the carries and the power-of-ten edges.
    const auto kind = random() % 8;
    // Past the leading zeros, a nine and a zero each have a chance of 1/8 + 6/8 * 1/10 = 1/5,
    // twice that of a uniform draw.
    const char digit = at < zeros  ? '0'
                       : kind == 0 ? '9'
                       : kind == 1 ? '0'
                                   : static_cast<char>('0' + random() % 10);
    text += digit;
  }
  // Gives both ".25" and "0.25" forms. The find relies on `digits` being at least 1: only then has
  // the loop written a point when the two counts are equal.
  if (decimals == digits && random() % 2 == 0) text.insert(text.find('.'), "0");
  // Tails can change the number itself: "5" turns "1.2" into "1.25", one digit and one decimal
  // more than asked for, and ".5" adds a second point or, after a whole number, the first.
  const char* const tails[] = {"", "", "", "  ", "x", "5", ".5", "e3", "D-2", "&"};
  text += tails[random() % 10];
  return text;
}

TEST(WriteFixedFromText, AgreesOnRandomDecimalsInTheRecordPatterns) {
  std::mt19937_64 random(2025);
  const NumberPattern patterns[] = {kKorCoordinatePattern, kKorHeightPattern, kAscValuePattern};
  for (int i = 0; i < 3'000'000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    const int decimals = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    ExpectSameAsTwoSteps(RandomDecimal(random, digits, decimals), patterns[i % 3]);
  }
}

TEST(WriteFixedFromText, AgreesInEveryPattern) {
  std::mt19937_64 random(77);
  for (int integers = 2; integers <= 17; ++integers) {
    // Integers from 2 to 17 with at most 18 places in all make 16 + 15 + ... + 1 = 136 patterns,
    // so 2,720,000 texts.
    for (int decimals = 1; integers + decimals <= 18; ++decimals) {
      for (int i = 0; i < 20'000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        const int fraction = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        ExpectSameAsTwoSteps(RandomDecimal(random, digits, fraction), {integers, decimals});
      }
    }
  }
}

TEST(WriteFixedFromText, AgreesAtTheLimitsOfItsOwnDigits) {
  // Fifteen kept digits or sixteen, decimals up to the pattern's or one more,
  // integer digits that just fit or overflow, values below one and zeros.
  const char* const texts[] = {"99999999999.999",
                               "999999999999.999",
                               "9999999.999",
                               "-9999999.999",
                               "-999999.999",
                               "99999999999.9995",
                               "4512345.6785",
                               "4512345.678",
                               "0.001",
                               "-0.0005",
                               "0.0004",
                               ".5",
                               "-.999",
                               "000000004512345.6",
                               "999999999999999",
                               "100000000000000",
                               "1000000000000000",
                               "0",
                               "-0",
                               "-0.000",
                               "",
                               "   ",
                               "-",
                               ".",
                               "+.",
                               "123.",
                               "1e2",
                               "&H10",
                               "-&H10",
                               "\t\n 12.25",
                               "123456789012345.6",
                               "12345678901234.5",
                               "1234567.8900000"};
  // Besides the record patterns, the narrowest and the widest of the sweep above: {2, 16}, {17,
  // 1}, {15, 3} and {3, 15} all have 18 places. The same text can then fit one and overflow
  // another: "123." has an integer digit too many for {2, 1} but just fits {3, 15}.
  const NumberPattern patterns[] = {kKorCoordinatePattern,
                                    kKorHeightPattern,
                                    kAscValuePattern,
                                    {2, 1},
                                    {2, 16},
                                    {17, 1},
                                    {15, 3},
                                    {3, 15}};
  for (const char* text : texts) {
    for (const NumberPattern pattern : patterns) ExpectSameAsTwoSteps(text, pattern);
  }
}

// Which fields the own digits take, and what they write: every limit of the
// rule on both sides.
TEST(WriteOwnDigits, TakesTheShortDecimalsThePatternShowsExactly) {
  struct Case {
    const char* text;
    NumberPattern pattern;
    const char* written;
  };
  const Case cases[] = {
      {"4512345.678", kKorCoordinatePattern, "    4512345.678"},
      {"  -12.5", kKorHeightPattern, "    -12.500"},
      {"+7", kAscValuePattern, "      7.0000"},
      {"\t\n 0012.25x", kKorHeightPattern, "     12.250"},
      {".5", kKorHeightPattern, "      0.500"},
      {"-.05", kKorHeightPattern, "     -0.050"},
      {"123.", kKorHeightPattern, "    123.000"},
      {"1.2.3", kKorHeightPattern, "      1.200"},
      {"12 34", kKorHeightPattern, "     12.000"},
      {"1234567.8", kKorHeightPattern, "1234567.800"},
      {"-123456.8", kKorHeightPattern, "-123456.800"},
      {"999999999999.999", {12, 3}, "999999999999.999"},  // 15 digits
      {"0.000000000000001", {2, 15}, " 0.000000000000001"},
      {"000000000000000000001.5", kKorHeightPattern, "      1.500"},  // leading zeros count not
      {"0.0000000000000001", {2, 16}, " 0.0000000000000001"},
      {"1234567890123.5", {13, 3}, "(not taken)"},  // 16 digits with the zero filled in
      {"123456789012", {12, 4}, "(not taken)"},
      {"0.1", {2, 16}, "(not taken)"},
      {"12345678.5", kKorHeightPattern, "(not taken)"},  // the "%" form
      {"-1234567.5", kKorHeightPattern, "(not taken)"},
      {"4512345.6785", kKorCoordinatePattern, "(not taken)"},  // a decimal to round away
      {"1e2", kKorHeightPattern, "(not taken)"},
      {"1.5D2", kKorHeightPattern, "(not taken)"},
      {"&H10", kKorHeightPattern, "(not taken)"},
      {"0", kKorHeightPattern, "(not taken)"},
      {"-0.000", kKorHeightPattern, "(not taken)"},
      {"", kKorHeightPattern, "(not taken)"},
      {"-", kKorHeightPattern, "(not taken)"},
      {".", kKorHeightPattern, "(not taken)"},
      // More decimals than any field that is taken holds, zeros among them.
      {"0.000000000000000000000000000001", kKorHeightPattern, "(not taken)"},
      {"-0.00000000000000000000000000000", kAscValuePattern, "(not taken)"},
      {"12.00000000000000000000000000000", kAscValuePattern, "(not taken)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OwnDigits(c.text, c.pattern), c.written) << '"' << c.text << '"';
    ExpectSameAsTwoSteps(c.text, c.pattern);
  }
}

// The fields are cut from a line: nothing after a field's end is read.
TEST(WriteOwnDigits, ReadsNothingBeyondTheField) {
  const std::string line = "12.5678";
  EXPECT_EQ(OwnDigits(line.substr(0, 4), kKorHeightPattern), "     12.500");
  char room[kMaxFixedLength];
  EXPECT_EQ(WriteOwnDigits(room, std::string_view(line).substr(0, 0), kKorHeightPattern), nullptr);
}

}  // namespace
}  // namespace kk
