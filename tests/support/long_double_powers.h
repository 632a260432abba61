#pragma once
// 10^n by the step construction of the number code, computed in the x87
// extended format (same 64-bit significand, rounding to nearest even) with
// the compiler's own correctly rounded literals as step constants: an
// independent reference where long double is that format.

#include "support/x87_reference.h"

#if KK_LONG_DOUBLE_HOLDS_X87_RANGE

namespace kk::test {

inline long double LongDoublePowerOfTen(int n) {
  static const long double kSteps[] = {1e8L,   1e16L,  1e32L,   1e64L,   1e128L,
                                       1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
  static const long double kSmall[] = {1, 10, 100, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L};
  long double power = kSmall[n % 8];
  while (n > 4096) {
    power *= kSteps[9];
    n -= 4096;
  }
  for (int j = 0; j < 10; ++j) {
    if (((n / 8) >> j) & 1) power *= kSteps[j];
  }
  return power;
}

}  // namespace kk::test

#endif
