#pragma once
// The two wide integer operations the extended-precision type is built on:
// 64 x 64 -> 128-bit products and 128 / 64-bit quotients. The native path
// uses the compiler's 128-bit integer; the portable path works in 32-bit
// limbs and is chosen by defining KK_PORTABLE_WIDE_MATH (or automatically
// where there is no 128-bit integer). Both paths are always compiled so
// that they can be checked against each other.

#include <bit>
#include <cstdint>

#if !defined(KK_PORTABLE_WIDE_MATH) && !defined(__SIZEOF_INT128__)
#define KK_PORTABLE_WIDE_MATH 1
#endif

namespace kk {

struct Wide128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend bool operator==(const Wide128&, const Wide128&) = default;
};

struct WideQuotient {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  friend bool operator==(const WideQuotient&, const WideQuotient&) = default;
};

// The exact product a * b, in 32-bit limbs.
constexpr Wide128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t kMask = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & kMask, aHigh = a >> 32;
  const std::uint64_t bLow = b & kMask, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column cannot overflow: three 32-bit halves sum below 2^34.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kMask) + (highLow & kMask);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & kMask)};
}

// n / d and n % d for n.high < d (so the quotient fits 64 bits), by long
// division in 32-bit digits with a normalised divisor.
constexpr WideQuotient DivideWidePortable(Wide128 n, std::uint64_t d) noexcept {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  constexpr std::uint64_t kMask = kBase - 1;
  const int shift = std::countl_zero(d);
  d <<= shift;
  std::uint64_t top = n.high << shift;
  if (shift != 0) top |= n.low >> (64 - shift);
  const std::uint64_t rest = n.low << shift;
  const std::uint64_t dHigh = d >> 32, dLow = d & kMask;

  // One 32-bit quotient digit of (top * 2^32 + next) / d; top < d.
  auto divideStep = [&](std::uint64_t upper, std::uint64_t next, std::uint64_t& digit) {
    digit = upper / dHigh;
    std::uint64_t estimateRest = upper - digit * dHigh;
    while (digit >= kBase || digit * dLow > ((estimateRest << 32) | next)) {
      --digit;
      estimateRest += dHigh;
      if (estimateRest >= kBase) break;
    }
    return (upper << 32) + next - digit * d;  // modulo 2^64: the true rest is below d
  };
  std::uint64_t q1 = 0, q0 = 0;
  const std::uint64_t middle = divideStep(top, rest >> 32, q1);
  const std::uint64_t remainder = divideStep(middle, rest & kMask, q0);
  return {(q1 << 32) | q0, remainder >> shift};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeUint128;

constexpr Wide128 MultiplyWideNative(std::uint64_t a, std::uint64_t b) noexcept {
  const NativeUint128 product = static_cast<NativeUint128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr WideQuotient DivideWideNative(Wide128 n, std::uint64_t d) noexcept {
  const NativeUint128 numerator = (static_cast<NativeUint128>(n.high) << 64) | n.low;
  return {static_cast<std::uint64_t>(numerator / d), static_cast<std::uint64_t>(numerator % d)};
}
#endif

constexpr Wide128 MultiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(KK_PORTABLE_WIDE_MATH)
  return MultiplyWidePortable(a, b);
#else
  return MultiplyWideNative(a, b);
#endif
}

// Requires n.high < d.
constexpr WideQuotient DivideWide(Wide128 n, std::uint64_t d) noexcept {
#if defined(KK_PORTABLE_WIDE_MATH)
  return DivideWidePortable(n, d);
#else
  return DivideWideNative(n, d);
#endif
}

}  // namespace kk
