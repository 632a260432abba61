// FormatFixed against the exact decimal expansion of the double, rounded
// half away from zero: the two agree except where the 18-digit string and
// the exact value lie on different sides of the rounding midpoint, which
// needs the exact value within two units of the 18th digit of it; such
// cases are skipped.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "numbers/format_fixed.h"
#include "support/big_unsigned.h"
#include "support/fixed_text.h"

namespace kk {
namespace {

using test::BigUnsigned;

// |x| = digits * 10^-fractionDigits exactly.
struct ExactDecimal {
  BigUnsigned digits;
  int fractionDigits = 0;
};

ExactDecimal ExpandExactly(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  BigUnsigned value(mantissa);
  if (exponent >= 0) return {value.ShiftLeft(exponent), 0};
  for (int i = 0; i < -exponent; ++i) value.MultiplySmall(5);  // m 2^-n = m 5^n 10^-n
  return {value, -exponent};
}

// The field text of x, or nothing when the case lies within the tolerance.
std::optional<std::string> ExactFixed(double x, NumberPattern pattern) {
  const int decimals = pattern.decimals;
  const ExactDecimal exact = ExpandExactly(x);
  std::string scaled;  // |x| * 10^decimals, rounded half away from zero
  if (exact.fractionDigits <= decimals) {
    BigUnsigned whole = exact.digits;
    for (int i = exact.fractionDigits; i < decimals; ++i) whole.MultiplySmall(10);
    scaled = whole.ToDecimal();
  } else {
    const auto cut = static_cast<std::size_t>(exact.fractionDigits - decimals);
    std::string all = exact.digits.ToDecimal();
    const std::size_t significant = all.size();
    if (all.size() <= cut) all.insert(0, cut + 1 - all.size(), '0');
    const BigUnsigned rest = BigUnsigned::FromDecimal(all.substr(all.size() - cut));
    const BigUnsigned midpoint = BigUnsigned::FromDecimal("5" + std::string(cut - 1, '0'));
    BigUnsigned distance = midpoint <= rest ? rest.Minus(midpoint) : midpoint.Minus(rest);
    // distance < 2 units of the 18th significant digit: distance 10^18 < 2 10^significant.
    // A tie with at most 17 significant digits is exact in the 18-digit string too.
    const std::size_t trailingZeros = all.size() - 1 - all.find_last_not_of('0');
    const bool exactTie = distance.IsZero() && significant - trailingZeros <= 17;
    BigUnsigned tolerance(2);
    for (std::size_t i = 0; i < significant; ++i) tolerance.MultiplySmall(10);
    for (int i = 0; i < 18; ++i) distance.MultiplySmall(10);
    if (distance < tolerance && !exactTie) return std::nullopt;
    BigUnsigned kept = BigUnsigned::FromDecimal(all.substr(0, all.size() - cut));
    if (midpoint <= rest) kept.AddSmall(1);
    scaled = kept.ToDecimal();
  }
  if (scaled.size() <= static_cast<std::size_t>(decimals)) {
    scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
  }
  const std::string integers = scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
  const bool negative = x < 0;
  std::string text = (negative ? "-" : "") + integers + "." + scaled.substr(integers.size());
  const std::size_t positions =
      static_cast<std::size_t>(negative ? pattern.integers - 1 : pattern.integers);
  if (integers != "0" && integers.size() > positions) return "%" + text;
  return std::string(static_cast<std::size_t>(pattern.Width()) - text.size(), ' ') + text;
}

double RandomFixedValue(std::mt19937_64& random, int decimals) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double value = 0;
  switch (random() % 4) {
    case 0:  // surveyed coordinates: eastings, northings, heights
      value = static_cast<double>(random() % 10'000'000'000) / 1000.0;
      break;
    case 1:  // a few decimals more than the pattern shows
      value = static_cast<double>(random() % 100'000'000'000) / std::pow(10.0, random() % 8 + 1);
      break;
    case 2:  // any magnitude from 10^-7 to 10^13
      value = std::pow(10.0, unit(random) * 20 - 7);
      break;
    default:  // next to a rounding midpoint
      value = (static_cast<double>(random() % 100'000'000) + 0.5) / std::pow(10.0, decimals);
      for (int steps = static_cast<int>(random() % 5); steps > 0; --steps) {
        value = std::nextafter(value, (random() % 2 != 0) ? INFINITY : 0.0);
      }
      break;
  }
  return (random() % 2 != 0) ? -value : value;
}

TEST(FormatFixedExact, RandomValuesInAllThreePatterns) {
  std::mt19937_64 random(5412345);
  for (NumberPattern pattern : {kKorCoordinatePattern, kKorHeightPattern, kAscValuePattern}) {
    int compared = 0, skipped = 0;
    for (int i = 0; i < 200'000; ++i) {
      const double value = RandomFixedValue(random, pattern.decimals);
      const std::optional<std::string> expected = ExactFixed(value, pattern);
      if (!expected) {
        ++skipped;
        continue;
      }
      ++compared;
      ASSERT_EQ(test::FormatFixed(value, pattern), *expected)
          << std::hexfloat << value << std::defaultfloat << " = " << value << " with "
          << pattern.integers << "." << pattern.decimals;
    }
    // The tolerance must leave the comparison something to compare.
    EXPECT_GT(compared, 20 * skipped) << pattern.integers << "." << pattern.decimals;
  }
}

// Exact binary fractions that are ties: the 18-digit string is exact, so
// half away from zero applies to the value itself.
TEST(FormatFixedExact, ExactTiesRoundAwayFromZero) {
  const double ties[] = {0.0625,  -0.0625,  1.0625,        1234567.0625,
                         0.03125, -0.09375, 1234567.03125, -99999999.96875};
  for (double value : ties) {
    for (NumberPattern pattern : {kKorCoordinatePattern, kKorHeightPattern, kAscValuePattern}) {
      const auto expected = ExactFixed(value, pattern);
      ASSERT_TRUE(expected.has_value()) << value;
      EXPECT_EQ(test::FormatFixed(value, pattern), *expected) << value;
    }
  }
}

}  // namespace
}  // namespace kk
