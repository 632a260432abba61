#pragma once
// Checks whose reference is arithmetic in the x87 extended format (64-bit
// significand, rounding to nearest even, 15-bit exponent). Where long double
// is some other format they report as skipped, so a green run says what it
// did not check.

#include <gtest/gtest.h>

#include <cfloat>

namespace kk::test {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
inline constexpr bool kX87LongDouble = true;
#else
inline constexpr bool kX87LongDouble = false;
#endif

// Compiling the reference needs at least the x87 exponent range in long
// double (its power-of-ten literals reach 10^4096).
#define KK_LONG_DOUBLE_HOLDS_X87_RANGE (LDBL_MAX_EXP >= 16384)

inline constexpr const char* kNoX87LongDouble =
    "long double is not the x87 extended format on this machine: "
    "the check against it is not made";

class X87ReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kX87LongDouble) GTEST_SKIP() << kNoX87LongDouble;
  }
};

}  // namespace kk::test
