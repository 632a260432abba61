#pragma once
// The 18 significant decimal digits of a double, as the formatter uses them.

#include <bit>
#include <cstdint>

#include "numbers/extended.h"
#include "numbers/power_of_ten.h"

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
// and exponent 1. Every value takes the general sequence of operations.
DecimalDigits GenerateDigitsGeneral(double x) noexcept;

namespace digits_detail {

inline constexpr std::uint64_t k10To17 = 100'000'000'000'000'000u;
inline constexpr std::uint64_t k10To18 = 1'000'000'000'000'000'000u;

// floor(e2 * log10(2)) or one less: 19728 / 65536 lies just below log10(2).
constexpr int EstimateDecimalExponent(int binaryExponent) noexcept {
  return (binaryExponent * 19728) >> 16;  // arithmetic shift: rounds towards minus infinity
}

// The 19-digit case and the carry to 10^18, shared by both forms. A 19-digit
// integer is divided by ten in extended precision and rounded to an
// integer; here in integers, with the same result: the quotient has at most
// 60 integer bits, so the 64-bit significand keeps at least four fraction
// bits; a tenth other than five lies further than half of such a bit from
// one half, so rounding to 64 bits first cannot carry it across. Only five
// tenths is a tie: to even.
constexpr DecimalDigits FinishDigitsInIntegers(std::uint64_t digits, int k,
                                               bool negative) noexcept {
  if (digits >= k10To18) {
    const std::uint64_t tenth = digits / 10;
    const std::uint64_t rest = digits - tenth * 10;
    digits = tenth + ((rest > 5 || (rest == 5 && (tenth & 1) != 0)) ? 1 : 0);
    ++k;
  }
  if (digits == k10To18) {
    // 99..9.5 after the division rounds up to a 19th digit; the 18 digits
    // of that value are 1 and zeros, one place higher.
    digits = k10To17;
    ++k;
  }
  return {digits, k + 1, negative};
}

}  // namespace digits_detail

// The same digits. Coordinates and most other values are normal doubles
// scaled up by a tabled power of ten: for them the product, its rounding to
// 64 bits and the rounding to an integer run as one straight line here,
// bit for bit as the general sequence; everything else takes that sequence.
inline DecimalDigits GenerateDigits(double x) noexcept {
  using namespace digits_detail;
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const int k = EstimateDecimalExponent(biased - 1023);
  const int scale = 17 - k;
  if (biased == 0 || scale < 0 || scale >= power_detail::kTabled) return GenerateDigitsGeneral(x);

  // |x| = significand * 2^(biased - 1086), the hidden bit on top.
  const Extended& power = power_detail::kTable[static_cast<std::size_t>(scale)].value;
  const Wide128 product = MultiplyWide((bits << 11) | kTop, power.significand);
  const std::uint64_t normalise = (product.high >> 63) ^ 1;  // 1: one place left
  std::uint64_t high = (product.high << normalise) | ((product.low >> 63) & normalise);
  const std::uint64_t low = product.low << normalise;
  int exponent = biased - 1086 + power.exponent + 64 - static_cast<int>(normalise);
  if (low > kTop || (low == kTop && (high & 1) != 0)) {
    if (++high == 0) {
      high = kTop;
      ++exponent;
    }
  }
  // The scaled value lies below 10^19 < 2^64, so its integer part has no
  // more than 64 bits; only a product without fraction bits is left whole.
  if (exponent >= 0 || exponent <= -64) return GenerateDigitsGeneral(x);
  const int shift = -exponent;
  std::uint64_t digits = high >> shift;
  const std::uint64_t fraction = high << (64 - shift);
  if (fraction > kTop || (fraction == kTop && (digits & 1) != 0)) ++digits;
  return FinishDigitsInIntegers(digits, k, x < 0);
}

}  // namespace kk
