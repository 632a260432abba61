#include "convert/extended.h"

#include <bit>
#include <limits>

#include "convert/wide_math.h"

namespace kk {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Rounds significand + fraction / 2^64 to nearest, ties to even; `fraction`
// holds the discarded bits with its top bit worth one half.
Extended RoundFraction(bool negative, std::uint64_t significand, std::uint64_t fraction,
                       std::int32_t exponent) noexcept {
  if (fraction > kTopBit || (fraction == kTopBit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return {negative, significand, exponent};
}

// A discarded part of `remainder` / `divisor` folded into the fraction form
// RoundFraction takes: only below, at or above one half matters.
std::uint64_t FractionOfRemainder(std::uint64_t remainder, std::uint64_t divisor) noexcept {
  if (remainder == 0) return 0;
  const std::uint64_t rest = divisor - remainder;
  if (remainder < rest) return 1;
  if (remainder == rest) return kTopBit;
  return kTopBit | 1;
}

}  // namespace

Extended ExtendedFromUint64(std::uint64_t value) noexcept {
  if (value == 0) return {};
  const int shift = std::countl_zero(value);
  return {false, value << shift, -shift};
}

Extended ExtendedFromDouble(double value) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  std::int32_t exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  Extended result = ExtendedFromUint64(mantissa);
  result.negative = negative;
  if (!result.IsZero()) result.exponent += exponent;
  return result;
}

Extended Multiply(Extended a, Extended b) noexcept {
  const bool negative = a.negative != b.negative;
  if (a.IsZero() || b.IsZero()) return {negative, 0, 0};
  const Wide128 product = MultiplyWide(a.significand, b.significand);
  std::uint64_t high = product.high;
  std::uint64_t low = product.low;
  std::int32_t exponent = a.exponent + b.exponent + 64;
  if ((high & kTopBit) == 0) {  // [2^126, 2^127): one place left
    high = (high << 1) | (low >> 63);
    low <<= 1;
    --exponent;
  }
  return RoundFraction(negative, high, low, exponent);
}

Extended Divide(Extended a, Extended b) noexcept {
  const bool negative = a.negative != b.negative;
  if (a.IsZero()) return {negative, 0, 0};
  std::int32_t exponent = a.exponent - b.exponent - 64;
  if (a.significand >= b.significand) {
    // The quotient a * 2^64 / b lies in [2^64, 2^65): 2^64 plus the quotient
    // of the difference, then one place right.
    const WideQuotient part = DivideWide({a.significand - b.significand, 0}, b.significand);
    const std::uint64_t fraction =
        ((part.quotient & 1) << 63) | (part.remainder != 0 ? std::uint64_t{1} : 0);
    return RoundFraction(negative, kTopBit | (part.quotient >> 1), fraction, exponent + 1);
  }
  const WideQuotient part = DivideWide({a.significand, 0}, b.significand);
  return RoundFraction(negative, part.quotient, FractionOfRemainder(part.remainder, b.significand),
                       exponent);
}

Extended RoundToInteger(Extended a) noexcept {
  if (a.IsZero() || a.exponent >= 0) return a;
  if (a.exponent < -64) return {a.negative, 0, 0};  // below one half
  const int shift = -a.exponent;
  const std::uint64_t whole = shift == 64 ? 0 : a.significand >> shift;
  const std::uint64_t fraction = a.significand << (64 - shift);
  Extended rounded = RoundFraction(a.negative, whole, fraction, 0);
  Extended result = ExtendedFromUint64(rounded.significand);
  result.negative = a.negative;
  return result;
}

std::uint64_t IntegerToUint64(Extended integral) noexcept {
  if (integral.IsZero()) return 0;
  if (integral.exponent >= 0) return integral.significand;  // only exponent 0 fits
  if (integral.exponent <= -64) return 0;
  return integral.significand >> -integral.exponent;
}

double ToDouble(Extended a) noexcept {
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
