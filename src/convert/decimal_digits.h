#pragma once
// The 18 significant decimal digits of a double, as the formatter uses them.

#include <cstdint>

namespace kk {

// |x| = 0.d1 d2 ... d18 x 10^exponent; the digit d19 is always 0.
struct DecimalDigits {
  std::uint64_t digits = 0;  // d1 ... d18 as one integer below 10^18
  int exponent = 1;
  bool negative = false;  // x < 0 and x is not zero
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The digits of a finite x: |x| scaled by 10^(17 - k) in extended precision
// (k estimated from the binary exponent), rounded to an integer and, when
// that has 19 digits, divided by ten once more. Zero gives eighteen zeros
// and exponent 1.
DecimalDigits GenerateDigits(double x) noexcept;

}  // namespace kk
