#pragma once
// What the short form and the general walk of the number rule share: the
// characters they skip and stop at, and the one scaling of the digits.

#include <cstdint>

#include "numbers/extended.h"
#include "numbers/power_of_ten.h"

namespace kk::number_detail {

// At most this many significant digits are kept; later ones are cut.
inline constexpr int kMaxMantissaDigits = 18;

// Blank, tab and line feed, tested with one compare and a bit mask.
inline bool IsLeadingBlank(char c) noexcept {
  constexpr std::uint64_t kBlanks =
      (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') | (std::uint64_t{1} << '\n');
  const auto code = static_cast<unsigned char>(c);
  return code <= ' ' && ((kBlanks >> code) & 1) != 0;
}

inline bool IsExponentLetter(char c) noexcept {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

inline double SignedZero(bool negative) noexcept { return negative ? -0.0 : 0.0; }

// M * 10^p in extended precision, signed, rounded to the nearest double.
inline double ScaleMantissa(bool negative, std::uint64_t mantissa, int power) noexcept {
  Extended value = ExtendedFromUint64(mantissa);
  value =
      power >= 0 ? Multiply(value, PowerOfTen(power)) : Divide(value, PowerOfTenDivisor(-power));
  value.negative = negative;
  return ToDouble(value);
}

}  // namespace kk::number_detail
