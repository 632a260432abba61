#pragma once
// Powers of ten in extended precision, built the one way both the number
// parser and the formatter rely on.

#include <array>
#include <cstdint>

#include "numbers/extended.h"

namespace kk {

// 10^(8 * 2^j) for j = 0 .. 9 (10^8 up to 10^4096), each the nearest value
// with a 64-bit significand.
inline constexpr std::array<Extended, 10> kPowerOfTenSteps{{
    {0xBEBC200000000000u, -37},
    {0x8E1BC9BF04000000u, -10},
    {0x9DC5ADA82B70B59Eu, 43},
    {0xC2781F49FFCFA6D5u, 149},
    {0x93BA47C980E98CE0u, 362},
    {0xAA7EEBFB9DF9DE8Eu, 787},
    {0xE319A0AEA60E91C7u, 1637},
    {0xC976758681750C17u, 3338},
    {0x9E8B3B5DC53D5DE5u, 6740},
    {0xC46052028A20979Bu, 13543},
}};

// 10^n for n >= 0: the exact 10^(n mod 8) times one step constant per set bit
// of n / 8, in increasing order, rounding after each product; above 4096 the
// factor 10^4096 comes first. Exact up to 10^27.
constexpr Extended BuildPowerOfTen(int n) noexcept {
  constexpr std::uint64_t kSmallPowers[8] = {1,      10,      100,       1000,
                                             10'000, 100'000, 1'000'000, 10'000'000};
  constexpr int kLargestStep = 4096;
  Extended power = ExtendedFromUint64(kSmallPowers[static_cast<unsigned>(n) % 8]);
  while (n > kLargestStep) {
    power = Multiply(power, kPowerOfTenSteps.back());
    n -= kLargestStep;
  }
  unsigned steps = static_cast<unsigned>(n) / 8;
  for (const Extended& step : kPowerOfTenSteps) {
    if (steps == 0) break;
    if ((steps & 1) != 0) power = Multiply(power, step);
    steps >>= 1;
  }
  return power;
}

namespace power_detail {

// Every 10^n a double's digits need: |17 - k| <= 341.
inline constexpr int kTabled = 352;

constexpr std::array<PreparedDivisor, kTabled> BuildTable() noexcept {
  std::array<PreparedDivisor, kTabled> table{};
  for (int n = 0; n < kTabled; ++n) {
    table[static_cast<std::size_t>(n)] = PrepareDivisor(BuildPowerOfTen(n));
  }
  return table;
}

inline constexpr std::array<PreparedDivisor, kTabled> kTable = BuildTable();

}  // namespace power_detail

// The same values, from a table built at compile time for the exponents the
// formatter needs (and the parser mostly does).
inline Extended PowerOfTen(int n) noexcept {
  if (n < power_detail::kTabled) return power_detail::kTable[static_cast<std::size_t>(n)].value;
  return BuildPowerOfTen(n);
}

// 10^n prepared as a divisor.
inline PreparedDivisor PowerOfTenDivisor(int n) noexcept {
  if (n < power_detail::kTabled) return power_detail::kTable[static_cast<std::size_t>(n)];
  return PrepareDivisor(BuildPowerOfTen(n));
}

}  // namespace kk
