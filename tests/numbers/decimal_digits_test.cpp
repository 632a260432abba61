#include "numbers/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace kk {
namespace {

TEST(DecimalDigits, EighteenDigitStrings) {
  struct Case {
    double value;
    DecimalDigits digits;
  };
  const Case cases[] = {
      {0.0, {0, 1, false}},
      {-0.0, {0, 1, false}},
      {1.0, {100'000'000'000'000'000u, 1, false}},
      {-10.0, {100'000'000'000'000'000u, 2, true}},
      {123.4, {123'400'000'000'000'006u, 3, false}},  // the estimate of k is one low
      {100.0505, {100'050'500'000'000'000u, 3, false}},
      {2.675, {267'499'999'999'999'982u, 1, false}},
      {0.0005, {500'000'000'000'000'010u, -3, false}},
      {4512345.678, {451'234'567'800'000'031u, 7, false}},
      {1e300, {100'000'000'000'000'005u, 301, false}},
      {0x1p-1074, {494'065'645'841'246'544u, -323, false}},
      {1.7976931348623157e308, {179'769'313'486'231'571u, 309, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(GenerateDigits(c.value), c.digits) << c.value;
}

// Powers of two and ten and their neighbours are where the estimate of the
// decimal exponent is off or the division by ten rounds up: 0.d1..d18 x 10^E
// must be the value and never need a 19th digit. From 1 on the estimate is
// exact or one low, so d1 is never 0; below 1 it can be one high (2^-877),
// and d1 = 0 then leaves 17 significant digits, far beyond any decimal the
// patterns show.
TEST(DecimalDigits, AlwaysEighteenPlacesAndTheRightExponent) {
  std::vector<double> values;
  for (int power = -1074; power <= 1023; ++power) values.push_back(std::ldexp(1.0, power));
  for (int power = -323; power <= 308; ++power) values.push_back(std::pow(10.0, power));
  const std::size_t exactOnes = values.size();
  for (std::size_t i = 0; i < exactOnes; ++i) {
    values.push_back(std::nextafter(values[i], 0.0));
    values.push_back(std::nextafter(values[i], INFINITY));
  }
  for (double value : values) {
    if (value == 0 || !std::isfinite(value)) continue;
    const DecimalDigits digits = GenerateDigits(value);
    ASSERT_GE(digits.digits, value >= 1 ? 100'000'000'000'000'000u : 10'000'000'000'000'000u)
        << value;
    ASSERT_LT(digits.digits, 1'000'000'000'000'000'000u) << value;
    // Read back as decimal text by the C library, whose conversion is correctly
    // rounded where pow() of some libraries is not.
    const std::string text =
        std::to_string(digits.digits) + "e" + std::to_string(digits.exponent - 18);
    const double rebuilt = std::strtod(text.c_str(), nullptr);
    EXPECT_NEAR(rebuilt / value, 1.0, 1e-14) << value;
  }
}

// The 19-digit case as the digit rule reads: a division by ten in extended
// precision, rounded to an integer.
DecimalDigits FinishByExtendedDivision(std::uint64_t digits, int k) {
  using namespace digits_detail;
  static constexpr PreparedDivisor kTen = PrepareDivisor(ExtendedFromUint64(10));
  if (digits >= k10To18) {
    digits = IntegerToUint64(RoundToInteger(Divide(ExtendedFromUint64(digits), kTen)));
    ++k;
  }
  if (digits == k10To18) {
    digits = k10To17;
    ++k;
  }
  return {digits, k + 1, false};
}

TEST(DecimalDigits, NineteenDigitsDivideByTenAsInExtendedPrecision) {
  using digits_detail::FinishDigitsInIntegers;
  using digits_detail::k10To18;
  constexpr std::uint64_t k10To19 = 10 * k10To18;
  std::vector<std::uint64_t> values;
  // Both ends of the 19-digit range, the carry from 99..9.5 to 10^18, and
  // the largest integers the 64-bit significand holds.
  for (std::uint64_t d = 0; d < 200; ++d) {
    values.push_back(k10To18 - 100 + d);
    values.push_back(k10To19 - 1 - d);
  }
  std::mt19937_64 random(19);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t d = k10To18 + random() % (k10To19 - k10To18);
    values.push_back(d);
    values.push_back(d - d % 10 + 5);  // a tie, to even
  }
  for (const std::uint64_t d : values) {
    ASSERT_EQ(FinishDigitsInIntegers(d, 3, false), FinishByExtendedDivision(d, 3)) << d;
  }
}

}  // namespace
}  // namespace kk
