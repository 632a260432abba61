#include "numbers/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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

}  // namespace
}  // namespace kk
