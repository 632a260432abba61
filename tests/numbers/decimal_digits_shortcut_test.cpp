// The straight-line digit generation for normal values against the general
// sequence of extended-precision operations: the same digits and exponent
// for every double, inside and outside the straight line's range.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "numbers/decimal_digits.h"

namespace kk {
namespace {

void ExpectSameAsGeneral(double value) {
  ASSERT_EQ(GenerateDigits(value), GenerateDigitsGeneral(value))
      << value << " (bits " << std::bit_cast<std::uint64_t>(value) << ')';
}

TEST(DecimalDigitsShortcut, AgreesOnFourMillionRandomDoubles) {
  // Any finite bit pattern, and coordinates in millimetres and finer, where
  // the fast line is taken nearly always.
  std::mt19937_64 random(4512345);
  for (int i = 0; i < 2'000'000; ++i) {
    double value = 0;
    do value = std::bit_cast<double>(random());
    while (!std::isfinite(value));
    ExpectSameAsGeneral(value);
    const double sign = (random() % 2 != 0) ? -1.0 : 1.0;
    ExpectSameAsGeneral(sign * static_cast<double>(random() % 100'000'000'000'000) / 10'000.0);
  }
}

TEST(DecimalDigitsShortcut, AgreesAtPowersAndAtTheEdgesOfTheTable) {
  // Powers of two and ten with their neighbours hit the one-low estimate,
  // the 19-digit case and the carry to 10^18; the smallest normal values
  // and the subnormals need the largest scale, values from 10^17 on none.
  for (int power = -1074; power <= 1023; ++power) {
    const double value = std::ldexp(1.0, power);
    for (const double near : {value, std::nextafter(value, 0.0), std::nextafter(value, INFINITY)}) {
      ExpectSameAsGeneral(near);
      ExpectSameAsGeneral(-near);
    }
  }
  for (int power = -323; power <= 308; ++power) {
    const double value = std::pow(10.0, power);
    for (const double near : {value, std::nextafter(value, 0.0), std::nextafter(value, INFINITY)}) {
      ExpectSameAsGeneral(near);
    }
  }
  for (const double value : {0.0, -0.0, 0x1p-1022, 0x1.fffffffffffffp-1023, 9.9999999999999e16,
                             1e17, 999999999999999.9, 0.9999999999999999, 1.7976931348623157e308}) {
    ExpectSameAsGeneral(value);
  }
}

}  // namespace
}  // namespace kk
