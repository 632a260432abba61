// ParseNumber and the digit generation against a plain transcription of the
// same rules in the x87 extended format, which has the same 64-bit
// significand and rounding: an independent reference where long double is
// that format, and skipped elsewhere.

#include <gtest/gtest.h>

#include "support/x87_reference.h"

#if KK_LONG_DOUBLE_HOLDS_X87_RANGE

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "numbers/decimal_digits.h"
#include "numbers/parse_number.h"
#include "support/long_double_powers.h"

namespace kk {
namespace {

// Decimal texts only.
double ReferenceParse(const std::string& text) {
  std::size_t at = text.find_first_not_of(" \t\n");
  if (at == std::string::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  std::string digits;
  // -1 means no point so far. A second point therefore fails the test below, is no digit either,
  // and ends the mantissa: 1.2.3 reads as 1.2.
  long long beforePoint = -1;
  for (; at < text.size(); ++at) {
    if (text[at] == '.' && beforePoint < 0) {
      beforePoint = static_cast<long long>(digits.size());
    } else if (text[at] >= '0' && text[at] <= '9') {
      digits += text[at];
    } else {
      break;
    }
  }
  if (beforePoint < 0) beforePoint = static_cast<long long>(digits.size());
  if (digits.empty()) return 0;
  const std::size_t zeros = digits.find_first_not_of('0');
  // Returns before the exponent is read, so zeros stay zero whatever follows and only the sign
  // survives.
  if (zeros == std::string::npos) return negative ? -0.0 : 0.0;
  // This exponent puts the point before the first significant digit. For 0.005 the digits are
  // 0005, one of them before the point and three of them zeros, so it is 1 - 3 = -2; below, the
  // power becomes -2 - 1 = -3 and 5 is divided by 1000.
  long long exponent = beforePoint - static_cast<long long>(zeros);
  // Later digits are cut, not rounded. Eighteen digits stay below 2^60, so the mantissa is exact
  // in the 64-bit significand.
  const std::string kept = digits.substr(zeros, 18);
  if (at < text.size() && std::string("EeDd").find(text[at]) != std::string::npos) {
    ++at;
    bool minus = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) minus = text[at++] == '-';
    long long typed = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      // The cap at each step keeps a long run of digits from overflowing; 10000 is brought down to
      // 9999 afterwards.
      typed = std::min(typed * 10 + (text[at] - '0'), 10000LL);
    }
    typed = std::min(typed, 9999LL);
    exponent += minus ? -typed : typed;
  }
  // Beyond the range the answer is the finite 2^127, not infinity. An exponent of 4932 still goes
  // through the arithmetic and turns into infinity in the conversion to double.
  if (exponent >= 4933) return negative ? -0x1p127 : 0x1p127;
  if (exponent <= -4933) return negative ? -0.0 : 0.0;
  const long double mantissa = static_cast<long double>(std::stoull(kept));
  const int power = static_cast<int>(exponent - static_cast<long long>(kept.size()));
  // The value is rounded twice, here to 64 bits and in the return to 53. The bit comparison relies
  // on both steps, so computing directly in double would not do.
  long double value = power >= 0 ? mantissa * test::LongDoublePowerOfTen(power)
                                 : mantissa / test::LongDoublePowerOfTen(-power);
  return static_cast<double>(negative ? -value : value);
}

// Gives 18 significant digits as an integer, and the exponent that puts the point before the first
// of them. For 1234.5 frexp yields 11, 10 * 0.30103 is floored to k = 3, y = 1234.5 * 10^14 =
// 123450000000000000 and the exponent is 4. Both zeros take the early return, which drops the sign
// of -0.0.
DecimalDigits ReferenceDigits(double x) {
  if (x == 0) return {};
  int binary = 0;
  std::frexp(x, &binary);
  int k = static_cast<int>(std::floor((binary - 1) * 19728 / 65536.0));
  const long double magnitude = std::fabs(static_cast<long double>(x));
  long double y = 17 - k >= 0 ? magnitude * test::LongDoublePowerOfTen(17 - k)
                              : magnitude / test::LongDoublePowerOfTen(k - 17);
  y = std::rint(y);
  // The estimate k comes from the binary exponent alone and can be one too low. For 10 it is 0, so
  // y is 10^18; dividing by ten gives 10^17 with k = 1.
  if (y >= 1e18L) {
    y = std::rint(y / 10);
    ++k;
  }
  if (y == 1e18L) {  // 18 digits of 10^18: 1 and zeros, one place higher
    y = 1e17L;
    ++k;
  }
  return {static_cast<std::uint64_t>(y), k + 1, x < 0};
}

std::string RandomDigits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Texts of every shape: coordinates, long mantissas with leading zeros, and
// exponents near the double's limits and near +-4932.
std::string RandomDecimalText(std::mt19937_64& random) {
  std::string text;
  if (random() % 3 == 0) text += (random() % 2 != 0) ? '-' : '+';
  if (random() % 5 == 0) text += std::string(random() % 4, '0');
  const int before = static_cast<int>(random() % 26), after = static_cast<int>(random() % 26);
  text += RandomDigits(random, before);
  if (after > 0 || random() % 2 == 0) text += '.';
  if (random() % 5 == 0) text += std::string(random() % 30, '0');
  text += RandomDigits(random, after);
  // The repeated 0 favours texts of ordinary size. With the spread of -20 to +20 added below, 9990
  // reaches from 9970 to 10010 and so crosses the cap of 9999.
  static const int kCentres[] = {0, 0, 0, 300, -300, -320, -330, 4920, -4920, -4940, 9990};
  const int centre = kCentres[random() % std::size(kCentres)];
  if (centre != 0 || random() % 3 == 0) {
    text += "EeDd"[random() % 4];
    const int exponent = centre + static_cast<int>(random() % 41) - 20;
    text += exponent < 0 ? "-" : (random() % 2 != 0 ? "+" : "");
    text += std::to_string(std::abs(exponent));
  }
  return text;
}

// Comparing bits tells -0.0 from 0.0, which == on doubles does not.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

class NumberReference : public test::X87ReferenceTest {};

TEST_F(NumberReference, ParseNumberOfAMillionRandomTexts) {
  std::mt19937_64 random(1884);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::string text = RandomDecimalText(random);
    ASSERT_EQ(Bits(ParseNumber(text)), Bits(ReferenceParse(text))) << '"' << text << '"';
  }
}

TEST_F(NumberReference, ParseNumberAtTheEdges) {
  // The long exponents sit at the ends of the range: 1E4931 has the exponent 4932 and
  // 99999999999999999999E-4952 has 20 - 4952 = -4932, both just inside.
  const char* texts[] = {
      "4.9406564584124654E-324",
      "2.4703282292062328E-324",
      "2.4703282292062327e-324",
      "2.2250738585072011E-308",
      "2.2250738585072014E-308",
      "1.7976931348623157E308",
      "1.7976931348623158E308",
      "1.7976931348623159E308",
      "9007199254740993",
      "9007199254740992.5",
      "123456789012345678",
      "1234567890123456789",
      "0.000000000000000000000000123456789012345678901",
      "1E4931",
      "9.99999999999999999E4931",
      "1E-4931",
      "1E-4932",
      "99999999999999999999E-4952",
      "0.1",
      "0.3",
      "4512345.678",
      "5412345.67",
      "123.4",
      "-0.0004",
  };
  for (const char* text : texts) {
    EXPECT_EQ(Bits(ParseNumber(text)), Bits(ReferenceParse(text))) << text;
  }
}

TEST_F(NumberReference, DigitsOfAMillionRandomDoubles) {
  std::mt19937_64 random(4512345);
  for (int i = 0; i < 1'000'000; ++i) {
    double value = 0;
    switch (i % 4) {
      case 0:  // any finite double, subnormals included
        do value = std::bit_cast<double>(random());
        while (!std::isfinite(value));
        break;
      case 1:  // coordinates with three or four decimals
        value = static_cast<double>(static_cast<std::int64_t>(random() % 20'000'000'000) -
                                    10'000'000'000) /
                ((random() % 2 != 0) ? 1e3 : 1e4);
        break;
      case 2:  // next to a power of ten
        // The neighbour just above or below a power of ten, where the estimate of k and the carry
        // to 10^18 are put to the test.
        value = std::nextafter(std::pow(10.0, static_cast<int>(random() % 600) - 300),
                               (random() % 2 != 0) ? INFINITY : 0.0);
        break;
      default:  // short decimal values
        value = static_cast<double>(random() % 100'000) / 1000.0;
        break;
    }
    ASSERT_EQ(GenerateDigits(value), ReferenceDigits(value)) << value;
  }
}

}  // namespace
}  // namespace kk

#else

// Keeps the suite visible as skipped where long double cannot serve as the reference.
TEST(NumberReference, AgainstTheX87Format) { GTEST_SKIP() << kk::test::kNoX87LongDouble; }

#endif
