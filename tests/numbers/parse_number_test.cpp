/*
 * Pins ParseNumber to literal results. Tables of text and value pass through ExpectParses, and the
 * tests go from plain decimals through the cut after 18 digits, signed zeros and the exponent
 * range to numbers introduced by &. In the decimal cases a text without a readable number gives 0,
 * and a character that does not belong ends the number instead of spoiling it.
 */
#include "numbers/parse_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace kk {
namespace {

struct ParseCase {
  std::string text;
  double value;
};

// Bits are compared so that -0.0 fails where 0 is expected, as for a lone minus sign.
void ExpectParses(const ParseCase& c) {
  const double got = ParseNumber(c.text);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.value))
      << '"' << c.text << "\" gave " << got << ", expected " << c.value;
}

TEST(ParseNumber, DecimalTexts) {
  // An exponent without digits counts as 0, so 5E+ gives 5. Only one sign is taken, so +-5 has no
  // digits to read and gives 0.
  const ParseCase cases[] = {
      {"  4512345.678", 4512345.678},
      {"\t12.5", 12.5},
      {"\n\n 7", 7},
      {"4512345,678", 4512345},
      {"12 34", 12},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"5.", 5},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"1.5D3", 1500},
      {"1.5e3", 1500},
      {"1500E0", 1500},
      {"1.5d+3", 1500},
      {"2E-3", 0.002},
      {"5E", 5},
      {"5E+", 5},
      {"5Ex", 5},
      {"12.50m", 12.5},
      {"abc", 0},
      {"00012.5", 12.5},
      {"0.005", 0.005},
      {"-0.5", -0.5},
      {"-.25", -0.25},
      {"10.05", 10.05},
      {"42abc", 42},
      {"7,9", 7},
      {"\r5", 0},  // only blanks, tabs and line feeds are skipped
  };
  for (const auto& c : cases) ExpectParses(c);
}

TEST(ParseNumber, DigitsAfterTheEighteenthAreCutNotRounded) {
  // The 18 digits kept are 123456789012345678; the four after them only raise the exponent, to 21.
  ExpectParses({"1234567890123456789012", 1.23456789012345678e21});
  // The 19th digit 9 would round the mantissa up; it only raises the exponent.
  ExpectParses({"1234567890123456789", 1.23456789012345678e18});
  ExpectParses({"0.1234567890123456789999", 0.123456789012345678});
  ExpectParses({"999999999999999999.9", 999999999999999999.0});
}

TEST(ParseNumber, ZeroMantissasAndSignedZero) {
  EXPECT_EQ(ParseNumber("0"), 0.0);
  // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs signbit.
  EXPECT_FALSE(std::signbit(ParseNumber("0.000E5")));
  EXPECT_TRUE(std::signbit(ParseNumber("-0")));
  EXPECT_TRUE(std::signbit(ParseNumber("-0.0E99999")));  // zeros stay zero whatever the exponent
  EXPECT_EQ(ParseNumber("0E99999"), 0.0);
}

TEST(ParseNumber, DecimalExponentRange) {
  const double big = 0x1p127;  // 1.7014118346046923e38
  // E is the exponent with the point before the first significant digit: 0.01E4934 has E = 4934 -
  // 1 = 4933 and gives 2^127, while 0.001E4934 has 4932 and gives infinity. A result past the
  // range is thus smaller than one just inside it.
  const ParseCase cases[] = {
      {"1E5000", big},
      {"1E99999", big},
      {"1E99999999999999999999", big},  // an exponent beyond 9999 counts as 9999
      {"-1E5000", -big},
      {"1E4931", INFINITY},  // E = 4932: inside the range, beyond the double
      {"1E4932", big},
      {"0.01E4934", big},  // E counts from the first significant digit
      {"0.001E4934", INFINITY},
      {"1E-5000", 0},
      {"1E-4933", 0},
      {"10E-4933", 0},  // E = -4931: a value, far below the smallest double
      {"4.9406564584124654E-324", 0x1p-1074},
      {"2.4703282292062328E-324", 0x1p-1074},  // above half the smallest subnormal
      {"2.4703282292062327E-324", 0},
      {"1.7976931348623157E308", 1.7976931348623157e308},
      {"1.7976931348623159E308", INFINITY},
  };
  for (const auto& c : cases) ExpectParses(c);
}

TEST(ParseNumber, RadixNumbers) {
  // Without a suffix, four hex digits are read as a signed 16-bit number and eight as a signed
  // 32-bit one: &HFFFF is -1, but the extra zero in &H0FFFF makes it 65535. A suffix changes the
  // width: &HFFFF& is 65535, &HFFFFFFFF& is still -1, and && turns that into 4294967295.
  const ParseCase cases[] = {
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", -1},
      {"&H0FFFF", 65535},
      {"&HFFFF&", 65535},
      {"&HFFFF&&", 65535},
      {"&HFFFF%", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&17", 15},
      {"&O17", 15},
      {"&q17", 15},
      {"&18", 1},
      {"&B101", 5},
      {"&B102", 2},
      {"&H", 0},
      {"&", 0},
      {"&Z", 0},
      {"-&H10", 0},
      {"  &H10", 16},
      {"&HFFFFFFFF", -1},
      {"&HFFFFFFFF&", -1},
      {"&HFFFFFFFF&&", 4294967295.0},
      {"&H0FFFFFFFF", 4294967295.0},
      {"&H80000000", -2147483648.0},
      {"&H10000", 65536},
      {"&HFFFF?", 65535},
      {"&HFFFFFFFFFFFFFFFF", -1},
      {"&HFFFFFFFFFFFFFFFF?", 0},
      {"&HFFFFFFFFFFFFFFFF???", 0},
      {"&H8000000000000000", -0x1p63},
      {"&H7FFFFFFFFFFFFFFF", 0x1p63},  // rounds to the nearest double
      {"&H10000000000000000", 0},      // a bit would be lost
      {"&B1111111111111111111111111111111111111111111111111111111111111111", -1},
      {"&B11111111111111111111111111111111111111111111111111111111111111111", 0},
      {"&H20000000000001", 9007199254740992.0},  // 2^53 + 1: ties to even
      {"&H20000000000003", 9007199254740996.0},
  };
  for (const auto& c : cases) ExpectParses(c);
}

}  // namespace
}  // namespace kk
