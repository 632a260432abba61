// The fixed form by integer arithmetic against the formatter that rounds the
// spelled-out digit string: the same text for every value and pattern.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "numbers/format_fixed.h"
#include "support/fixed_text.h"
#include "support/format_fixed_general.h"

namespace kk {
namespace {

void ExpectSameAsGeneral(double value, NumberPattern pattern) {
  std::string fast = "x";
  std::string general = "x";
  test::AppendFixed(fast, value, pattern);
  test::AppendFixedGeneral(general, value, pattern);
  ASSERT_EQ(fast, general) << value << " with " << pattern.integers << '.' << pattern.decimals
                           << " (bits " << std::bit_cast<std::uint64_t>(value) << ')';
}

// Coordinates, values next to the carry and overflow limits (..9995 and
// powers of ten), tiny values below 0.1 and any finite double.
double RandomValue(std::mt19937_64& random, int kind) {
  const double sign = (random() % 2 != 0) ? -1.0 : 1.0;
  switch (kind) {
    case 0:
      return sign * static_cast<double>(random() % 100'000'000'000) / 10'000.0;
    case 1: {
      const double power = std::pow(10.0, static_cast<int>(random() % 24) - 6);
      const double nines = power - power * 5e-5 * static_cast<double>(random() % 3);
      return sign * std::nextafter(nines, (random() % 2 != 0) ? INFINITY : 0.0);
    }
    case 2:
      return sign * static_cast<double>(random() % 100'000) *
             std::pow(10.0, -static_cast<int>(random() % 12) - 4);
    default: {
      double value = 0;
      do value = std::bit_cast<double>(random());
      while (!std::isfinite(value));
      return value;
    }
  }
}

TEST(FormatFixedInteger, AgreesWithTheDigitStringInTheThreePatterns) {
  std::mt19937_64 random(5412345);
  const NumberPattern patterns[] = {kKorCoordinatePattern, kKorHeightPattern, kAscValuePattern};
  for (int i = 0; i < 1'000'000; ++i) {
    const double value = RandomValue(random, i % 4);
    for (const NumberPattern pattern : patterns) ExpectSameAsGeneral(value, pattern);
  }
}

TEST(FormatFixedInteger, AgreesWithTheDigitStringInEveryPattern) {
  // Every pattern the formatter accepts, so that every split of the 19
  // digits into kept digits and rounding digit is reached.
  std::mt19937_64 random(1001);
  for (int integers = 2; integers <= 17; ++integers) {
    for (int decimals = 1; integers + decimals <= 18; ++decimals) {
      for (int i = 0; i < 20'000; ++i) {
        ExpectSameAsGeneral(RandomValue(random, i % 4), {integers, decimals});
      }
    }
  }
}

TEST(FormatFixedInteger, AgreesOnValuesThatCarryOrJustFit) {
  const double values[] = {
      0.0, -0.0, 0.5, -0.0004, 0.0005, 0.00049999, 0.9995, 0.99949999, 9999999.9996, -999999.9996,
      100.0505, 2.675, 99999999999.9996, 1e15, 9.9999999999999e14, 1e16, 9.999999999999998e15,
      5e-324, 0.09995, 0.0999949,
      // exponential forms: ties, carries, three exponent digits
      12345678901234500.0, 12345678905000000.0, 12345678901500000.0, 12345678901235000.0,
      12345678901234567890.0, 99999999999999968.0, 9.99999999999e105, 1e16, 9.999999999999999e19};
  const NumberPattern patterns[] = {kKorCoordinatePattern, kKorHeightPattern, kAscValuePattern};
  for (const double value : values) {
    for (const NumberPattern pattern : patterns) {
      ExpectSameAsGeneral(value, pattern);
      ExpectSameAsGeneral(-value, pattern);
    }
  }
}

}  // namespace
}  // namespace kk
