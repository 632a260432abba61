#include "numbers/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numbers/power_of_ten.h"
#include "support/big_unsigned.h"
#include "support/long_double_powers.h"

namespace kk {
namespace {

using test::BigUnsigned;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

Extended Value(std::uint64_t significand, std::int32_t exponent, bool negative = false) {
  return {significand, exponent, negative};
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Each step constant is the nearest value with a 64-bit significand to
// 10^(8 * 2^j): with s the significand and e the exponent,
// (2s - 1) 2^(e-1) < 10^n < (2s + 1) 2^(e-1), checked in exact integers.
TEST(PowerOfTen, StepConstantsAreTheNearest64BitValues) {
  for (std::size_t j = 0; j < kPowerOfTenSteps.size(); ++j) {
    const Extended step = kPowerOfTenSteps[j];
    const int n = 8 << j;
    ASSERT_NE(step.significand & kTop, 0u) << n;
    ASSERT_FALSE(step.negative);
    BigUnsigned exact = BigUnsigned::PowerOf(10, n);
    BigUnsigned below = BigUnsigned(step.significand).MultiplySmall(2).Minus(BigUnsigned(1));
    BigUnsigned above = BigUnsigned(step.significand).MultiplySmall(2).AddSmall(1);
    const int shift = step.exponent - 1;
    if (shift >= 0) {
      below.ShiftLeft(shift);
      above.ShiftLeft(shift);
    } else {
      exact.ShiftLeft(-shift);
    }
    EXPECT_TRUE(below < exact && exact < above) << "10^" << n;
  }
}

TEST(PowerOfTen, ExactUpTo10To27) {
  for (int n = 0; n <= 27; ++n) {
    const Extended power = PowerOfTen(n);
    BigUnsigned value(power.significand);
    BigUnsigned exact = BigUnsigned::PowerOf(10, n);
    if (power.exponent >= 0) {
      value.ShiftLeft(power.exponent);
    } else {
      exact.ShiftLeft(-power.exponent);
    }
    EXPECT_EQ(value, exact) << "10^" << n;
  }
  // 10^28 needs 65 bits (5^28 > 2^64), so it is the first rounded power.
  EXPECT_NE(PowerOfTen(28).significand & 0xFF, 0u);
}

TEST(Extended, RoundsProductsAndQuotientsToNearestEven) {
  // (2^63 + 1)^2 = 2^126 + 2^64 + 1: one place left gives 2^63 + 2 and a
  // discarded 2 / 2^64 of the last place: rounds down.
  EXPECT_EQ(Multiply(Value(kTop + 1, 0), Value(kTop + 1, 0)), Value(kTop + 2, 63));
  // 3 * 2^62 times 2c with c odd and 3c >= 2^64: exactly half way.
  // c = 0x6000000000000001: 3c / 2 = 0x9000000000000001.5, odd: rounds up.
  EXPECT_EQ(Multiply(Value(0xC000000000000000u, 0), Value(2 * 0x6000000000000001u, 0)),
            Value(0x9000000000000002u, 64));
  // c = 0x6000000000000003: 3c / 2 = 0x9000000000000004.5, even: stays.
  EXPECT_EQ(Multiply(Value(0xC000000000000000u, 0), Value(2 * 0x6000000000000003u, 0)),
            Value(0x9000000000000004u, 64));
  // 1 / 3 and 2 / 3 round down and up.
  const Extended three = ExtendedFromUint64(3);
  EXPECT_EQ(Divide(ExtendedFromUint64(1), three), Value(0xAAAAAAAAAAAAAAABu, -65));
  EXPECT_EQ(Divide(ExtendedFromUint64(2), three), Value(0xAAAAAAAAAAAAAAABu, -64));
  EXPECT_EQ(Divide(ExtendedFromUint64(10), ExtendedFromUint64(4)), Value(0xA000000000000000u, -62));
  // Signs and zeros.
  EXPECT_TRUE(Multiply(Value(kTop, 0, true), Value(kTop, 0)).negative);
  EXPECT_TRUE(Divide(Value(0, 0, true), Value(kTop, 0)).IsZero());
}

TEST(Extended, RoundToIntegerTiesToEven) {
  struct Case {
    Extended in;
    std::uint64_t out;
  };
  const Case cases[] = {
      {Value(kTop, -64), 0},                   // 0.5
      {Value(kTop + 1, -64), 1},               // just above 0.5
      {Value(0xC000000000000000u, -63), 2},    // 1.5
      {Value(0xA000000000000000u, -62), 2},    // 2.5
      {Value(0xE000000000000000u, -62), 4},    // 3.5
      {Value(0xA000000000000001u, -62), 3},    // just above 2.5
      {Value(kTop, -65), 0},                   // 0.25
      {Value(0xFFFFFFFFFFFFFFFFu, -1), kTop},  // 2^63 - 0.5 rounds to even 2^63
      {Value(0xFFFFFFFFFFFFFFFFu, 0), ~0ull},  // already whole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerToUint64(RoundToInteger(c.in)), c.out)
        << std::hex << c.in.significand << " * 2^" << std::dec << c.in.exponent;
  }
  EXPECT_TRUE(RoundToInteger(Value(0xA000000000000000u, -62, true)).negative);
}

TEST(Extended, ToDoubleRoundsTiesToEvenWithSubnormalsAndOverflow) {
  struct Case {
    Extended in;
    double out;
  };
  const double infinity = INFINITY;
  const Case cases[] = {
      {ExtendedFromUint64((1ull << 53) + 1), 0x1p53},       // tie: to even
      {ExtendedFromUint64((1ull << 53) + 3), 0x1p53 + 4},   // tie: to even, up
      {ExtendedFromUint64((1ull << 54) + 3), 0x1p54 + 4},   // above half
      {ExtendedFromUint64(~0ull), 0x1p64},                  // carries into the exponent
      {Value(kTop, -1074 - 63), 0x1p-1074},                 // smallest subnormal
      {Value(kTop, -1075 - 63), 0},                         // half of it: tie to zero
      {Value(kTop + 1, -1075 - 63), 0x1p-1074},             // above half of it
      {Value(0xC000000000000000u, -1074 - 63), 0x1p-1073},  // 1.5 * 2^-1074: to even
      {Value(kTop, -1076 - 63), 0},                         // a quarter of it
      {Value(~0ull, -1022 - 64), 0x1p-1022},                // rounds up to the normal range
      {Value(kTop, -1022 - 63), 0x1p-1022},                 // smallest normal
      {Value(0xFFFFFFFFFFFFF800u, 1023 - 63), 0x1.fffffffffffffp1023},  // largest double
      {Value(0xFFFFFFFFFFFFFBFFu, 1023 - 63), 0x1.fffffffffffffp1023},  // just below the tie
      {Value(0xFFFFFFFFFFFFFC00u, 1023 - 63), infinity},                // tie up to 2^1024
      {Value(kTop, 1024 - 63), infinity},
      {Value(kTop, 1024 - 63, true), -infinity},
      {Value(0, 0, true), -0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bits(ToDouble(c.in)), Bits(c.out))
        << std::hex << c.in.significand << " * 2^" << std::dec << c.in.exponent;
  }
}

TEST(Extended, FromDoubleIsExact) {
  const double values[] = {1.0, -2.5, 0x1p-1074, 0x1.8p-1060, 0x1.fffffffffffffp1023, 4512345.678};
  for (double value : values) EXPECT_EQ(Bits(ToDouble(ExtendedFromDouble(value))), Bits(value));
  EXPECT_EQ(ExtendedFromDouble(0x1p-1074), Value(kTop, -1074 - 63));
  EXPECT_TRUE(ExtendedFromDouble(-0.0).negative);
}

// The division by a prepared reciprocal is a fast path: it must give the
// very bytes of the plain division, for the table's powers of ten, for ten
// and for arbitrary divisors (all significands, with the extreme ones).
TEST(Extended, PreparedDivisionMatchesPlainDivision) {
  std::mt19937_64 random(27);
  std::vector<Extended> divisors = {ExtendedFromUint64(10), Value(kTop, 0), Value(~0ull, 0),
                                    Value(kTop + 1, 0)};
  for (int n = 0; n < 400; ++n) divisors.push_back(PowerOfTen(n));
  for (int i = 0; i < 2000; ++i) divisors.push_back(Value(random() | kTop, 0));
  for (const Extended& divisor : divisors) {
    const PreparedDivisor prepared = PrepareDivisor(divisor);
    const Extended dividends[] = {
        Value(divisor.significand, 5), Value(kTop, 0), Value(~0ull, 0),
        Value(divisor.significand - 1, 0),
        Value(divisor.significand + 1 == 0 ? kTop : divisor.significand + 1, 0)};
    for (const Extended& dividend : dividends) {
      ASSERT_EQ(Divide(dividend, prepared), Divide(dividend, divisor))
          << std::hex << dividend.significand << " / " << divisor.significand;
    }
    for (int i = 0; i < 500; ++i) {
      const Extended dividend = Value(
          random() | kTop, static_cast<std::int32_t>(random() % 200) - 100, (random() & 1) != 0);
      ASSERT_EQ(Divide(dividend, prepared), Divide(dividend, divisor))
          << std::hex << dividend.significand << " / " << divisor.significand;
    }
  }
}

TEST(PowerOfTen, TableAndConstructionAgree) {
  for (int n = 0; n <= 4950; ++n) {
    ASSERT_EQ(PowerOfTen(n), BuildPowerOfTen(n)) << n;
    ASSERT_EQ(PowerOfTenDivisor(n).value, BuildPowerOfTen(n)) << n;
  }
}

#if KK_LONG_DOUBLE_HOLDS_X87_RANGE
// The x87 extended format has the same 64-bit significand and rounds to
// nearest even, so where long double is that format it is an independent
// check of every operation (inside its exponent range).
long double ToLongDouble(Extended value) {
  const long double magnitude =
      std::ldexp(static_cast<long double>(value.significand), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

Extended FromLongDouble(long double value) {
  if (value == 0) return {0, 0, std::signbit(value)};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64, value < 0};
}

class LongDoubleCheck : public test::X87ReferenceTest {
 protected:
  Extended RandomValue(int minExponent, int maxExponent) {
    const auto exponent = std::uniform_int_distribution<int>(minExponent, maxExponent)(random_);
    return {random_() | kTop, exponent, (random_() & 1) != 0};
  }
  std::mt19937_64 random_{4933};
};

TEST_F(LongDoubleCheck, ProductsOfAMillionRandomOperands) {
  for (int i = 0; i < 1'000'000; ++i) {
    const Extended a = RandomValue(-7000, 7000), b = RandomValue(-7000, 7000);
    ASSERT_EQ(Multiply(a, b), FromLongDouble(ToLongDouble(a) * ToLongDouble(b)))
        << std::hex << a.significand << " " << b.significand;
  }
  // Exact ties: 3 * 2^62 times 2c with c odd and 3c >= 2^64.
  constexpr std::uint64_t kLeast = 0x5555555555555556u;
  for (int i = 0; i < 100'000; ++i) {
    const std::uint64_t c = (kLeast + random_() % (kTop - kLeast)) | 1;
    const Extended a = Value(0xC000000000000000u, 0), b = Value(2 * c, 0);
    const std::uint64_t lower = c + (c >> 1);  // floor(3c / 2)
    ASSERT_EQ(Multiply(a, b).significand, lower + (lower & 1)) << c;
    ASSERT_EQ(Multiply(a, b), FromLongDouble(ToLongDouble(a) * ToLongDouble(b))) << c;
  }
}

TEST_F(LongDoubleCheck, QuotientsOfAMillionRandomOperands) {
  for (int i = 0; i < 1'000'000; ++i) {
    const Extended a = RandomValue(-7000, 7000), b = RandomValue(-7000, 7000);
    ASSERT_EQ(Divide(a, b), FromLongDouble(ToLongDouble(a) / ToLongDouble(b)))
        << std::hex << a.significand << " " << b.significand;
  }
  // Small integers and powers of ten as divisors, as the parser uses them.
  for (int i = 0; i < 200'000; ++i) {
    const Extended a = ExtendedFromUint64(random_() >> (random_() % 64) | 1);
    const Extended b = PowerOfTen(static_cast<int>(random_() % 400));
    ASSERT_EQ(Divide(a, b), FromLongDouble(ToLongDouble(a) / ToLongDouble(b)));
  }
}

TEST_F(LongDoubleCheck, RoundingToDoubleAndToInteger) {
  for (int i = 0; i < 1'000'000; ++i) {
    // Across the double's whole range, its subnormals and both overflows.
    Extended a = RandomValue(-1074 - 64 - 4, 1024 - 63 + 2);
    if (i % 4 == 0) a.significand = (a.significand & ~0x7FFull) | 0x400;  // normal-range ties
    ASSERT_EQ(Bits(ToDouble(a)), Bits(static_cast<double>(ToLongDouble(a))))
        << std::hex << a.significand << " * 2^" << std::dec << a.exponent;
    const Extended b = RandomValue(-70, 2);
    ASSERT_EQ(RoundToInteger(b), FromLongDouble(std::rint(ToLongDouble(b))))
        << std::hex << b.significand << " * 2^" << std::dec << b.exponent;
  }
}

TEST_F(LongDoubleCheck, EveryPowerOfTenInRange) {
  for (int n = 0; n <= 4931; ++n) {
    ASSERT_EQ(PowerOfTen(n), FromLongDouble(test::LongDoublePowerOfTen(n))) << "10^" << n;
  }
}
#else
TEST(LongDoubleCheck, AgainstTheX87Format) { GTEST_SKIP() << test::kNoX87LongDouble; }
#endif

}  // namespace
}  // namespace kk
