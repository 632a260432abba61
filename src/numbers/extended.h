#pragma once
// Extended precision of our own: a 64-bit significand, a binary exponent and
// a sign. Every operation rounds to nearest, ties to even, in integer
// arithmetic only, so the same bytes come out on every platform. The
// operations are inline: the parser and the formatter run them per field.

#include <bit>
#include <cstdint>

#include "numbers/wide_math.h"

namespace kk {

// 16 bytes, so that values travel in registers.
struct Extended {
  std::uint64_t significand = 0;  // bit 63 set unless the value is zero
  std::int32_t exponent = 0;      // value = significand * 2^exponent
  bool negative = false;

  constexpr bool IsZero() const noexcept { return significand == 0; }
  friend bool operator==(const Extended&, const Extended&) = default;
};

// A divisor with its reciprocal floor((2^128 - 1) / significand) - 2^64, so
// that dividing by it needs multiplications only.
struct PreparedDivisor {
  Extended value;
  std::uint64_t reciprocal = 0;
};

namespace extended_detail {

inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Rounds significand + fraction / 2^64 to nearest, ties to even; `fraction`
// holds the discarded bits with its top bit worth one half.
constexpr Extended RoundFraction(bool negative, std::uint64_t significand, std::uint64_t fraction,
                                 std::int32_t exponent) noexcept {
  if (fraction > kTopBit || (fraction == kTopBit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return {significand, exponent, negative};
}

// The discarded part remainder / divisor in the fraction form RoundFraction
// takes: only below, at or above one half matters.
constexpr std::uint64_t FractionOfRemainder(std::uint64_t remainder,
                                            std::uint64_t divisor) noexcept {
  if (remainder == 0) return 0;
  const std::uint64_t rest = divisor - remainder;
  if (remainder < rest) return 1;
  if (remainder == rest) return kTopBit;
  return kTopBit | 1;
}

// (high * 2^64) / divisor and its remainder for high < divisor, divisor
// normalised, by the reciprocal (multiply, then at most two corrections).
constexpr WideQuotient DivideByReciprocal(std::uint64_t high, std::uint64_t divisor,
                                          std::uint64_t reciprocal) noexcept {
  const Wide128 estimate = MultiplyWide(reciprocal, high);
  const std::uint64_t low = estimate.low;  // + the zero low half of the numerator
  std::uint64_t quotient = estimate.high + high + 1;
  std::uint64_t remainder = 0 - quotient * divisor;
  if (remainder > low) {
    --quotient;
    remainder += divisor;
  }
  if (remainder >= divisor) {
    ++quotient;
    remainder -= divisor;
  }
  return {quotient, remainder};
}

// The quotient a / b from the two partial divisions, rounded.
template <typename DivideHigh>
constexpr Extended DivideSignificands(Extended a, Extended b, DivideHigh divideHigh) noexcept {
  const bool negative = a.negative != b.negative;
  if (a.IsZero()) return {0, 0, negative};
  const std::int32_t exponent = a.exponent - b.exponent - 64;
  if (a.significand >= b.significand) {
    // a * 2^64 / b lies in [2^64, 2^65): 2^64 plus the quotient of the
    // difference, then one place right.
    const WideQuotient part = divideHigh(a.significand - b.significand);
    const std::uint64_t fraction =
        ((part.quotient & 1) << 63) | (part.remainder != 0 ? std::uint64_t{1} : 0);
    return RoundFraction(negative, kTopBit | (part.quotient >> 1), fraction, exponent + 1);
  }
  const WideQuotient part = divideHigh(a.significand);
  return RoundFraction(negative, part.quotient, FractionOfRemainder(part.remainder, b.significand),
                       exponent);
}

}  // namespace extended_detail

// The exact value of `value`.
constexpr Extended ExtendedFromUint64(std::uint64_t value) noexcept {
  if (value == 0) return {};
  const int shift = std::countl_zero(value);
  return {value << shift, -shift, false};
}

// The exact value of a finite double (subnormals included).
constexpr Extended ExtendedFromDouble(double value) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  std::int32_t exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  Extended result = ExtendedFromUint64(mantissa);
  result.negative = (bits >> 63) != 0;
  if (!result.IsZero()) result.exponent += exponent;
  return result;
}

// a * b rounded to a 64-bit significand.
constexpr Extended Multiply(Extended a, Extended b) noexcept {
  const bool negative = a.negative != b.negative;
  if (a.IsZero() || b.IsZero()) return {0, 0, negative};
  const Wide128 product = MultiplyWide(a.significand, b.significand);
  std::uint64_t high = product.high;
  std::uint64_t low = product.low;
  std::int32_t exponent = a.exponent + b.exponent + 64;
  if ((high & extended_detail::kTopBit) == 0) {  // [2^126, 2^127): one place left
    high = (high << 1) | (low >> 63);
    low <<= 1;
    --exponent;
  }
  return extended_detail::RoundFraction(negative, high, low, exponent);
}

// a / b rounded to a 64-bit significand; b must not be zero.
inline Extended Divide(Extended a, Extended b) noexcept {
  return extended_detail::DivideSignificands(a, b, [&](std::uint64_t high) {
    return DivideWide({high, 0}, b.significand);
  });
}

constexpr PreparedDivisor PrepareDivisor(Extended divisor) noexcept {
  const std::uint64_t d = divisor.significand;
  return {divisor, DivideWidePortable({~d, ~std::uint64_t{0}}, d).quotient};
}

// The same result as Divide(a, b.value), without a hardware division.
constexpr Extended Divide(Extended a, const PreparedDivisor& b) noexcept {
  return extended_detail::DivideSignificands(a, b.value, [&](std::uint64_t high) {
    return extended_detail::DivideByReciprocal(high, b.value.significand, b.reciprocal);
  });
}

// The nearest integer, ties to even.
constexpr Extended RoundToInteger(Extended a) noexcept {
  if (a.IsZero() || a.exponent >= 0) return a;
  if (a.exponent < -64) return {0, 0, a.negative};  // below one half
  const int shift = -a.exponent;
  const std::uint64_t whole = shift == 64 ? 0 : a.significand >> shift;
  const std::uint64_t fraction = a.significand << (64 - shift);
  Extended result =
      ExtendedFromUint64(extended_detail::RoundFraction(false, whole, fraction, 0).significand);
  result.negative = a.negative;
  return result;
}

// The magnitude of an integral value below 2^64.
constexpr std::uint64_t IntegerToUint64(Extended integral) noexcept {
  if (integral.IsZero() || integral.exponent <= -64) return 0;
  if (integral.exponent >= 0) return integral.significand;  // only exponent 0 fits
  return integral.significand >> -integral.exponent;
}

// The nearest double, ties to even: subnormal or zero below the normal range,
// infinity above it.
constexpr double ToDouble(Extended a) noexcept {
  using extended_detail::kTopBit;
  const std::uint64_t sign = a.negative ? kTopBit : 0;
  if (a.IsZero()) return std::bit_cast<double>(sign);
  constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
  const std::int64_t topExponent = std::int64_t{a.exponent} + 63;
  if (topExponent > 1023) return std::bit_cast<double>(sign | kInfinity);

  // Bits below the last place of the double: 11 for a normal result, more
  // for a subnormal one, whose last place is 2^-1074.
  const std::int64_t dropped = topExponent >= -1022 ? 11 : -1074 - std::int64_t{a.exponent};
  if (dropped > 64) return std::bit_cast<double>(sign);
  const int shift = static_cast<int>(dropped);
  std::uint64_t mantissa = shift == 64 ? 0 : a.significand >> shift;
  const std::uint64_t rest = shift == 64 ? a.significand : a.significand << (64 - shift);
  if (rest > kTopBit || (rest == kTopBit && (mantissa & 1) != 0)) ++mantissa;

  if (topExponent < -1022) {
    // A subnormal that rounds up to 2^-1022 carries into the exponent field.
    return std::bit_cast<double>(sign | mantissa);
  }
  // The hidden bit of the 53-bit mantissa adds one to the biased exponent,
  // so a carry to 2^53 lands in the exponent by itself.
  const auto biasedMinusOne = static_cast<std::uint64_t>(topExponent + 1022);
  const std::uint64_t bits = (biasedMinusOne << 52) + mantissa;
  if (bits >= kInfinity) return std::bit_cast<double>(sign | kInfinity);
  return std::bit_cast<double>(sign | bits);
}

}  // namespace kk
