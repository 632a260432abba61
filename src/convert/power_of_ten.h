#pragma once
// Powers of ten in extended precision, built the one way both the number
// parser and the formatter rely on.

#include <array>
#include <cstdint>

#include "convert/extended.h"

namespace kk {

// 10^(8 * 2^j) for j = 0 .. 9 (10^8 up to 10^4096), each the nearest value
// with a 64-bit significand.
inline constexpr std::array<Extended, 10> kPowerOfTenSteps{{
    {false, 0xBEBC200000000000u, -37},
    {false, 0x8E1BC9BF04000000u, -10},
    {false, 0x9DC5ADA82B70B59Eu, 43},
    {false, 0xC2781F49FFCFA6D5u, 149},
    {false, 0x93BA47C980E98CE0u, 362},
    {false, 0xAA7EEBFB9DF9DE8Eu, 787},
    {false, 0xE319A0AEA60E91C7u, 1637},
    {false, 0xC976758681750C17u, 3338},
    {false, 0x9E8B3B5DC53D5DE5u, 6740},
    {false, 0xC46052028A20979Bu, 13543},
}};

// 10^n for n >= 0: the exact 10^(n mod 8) times one step constant per set bit
// of n / 8, in increasing order, rounding after each product; above 4096 the
// factor 10^4096 comes first. Exact up to 10^27.
Extended PowerOfTen(int n) noexcept;

}  // namespace kk
