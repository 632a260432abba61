#pragma once
// Extended precision of our own: a sign, a 64-bit significand and a binary
// exponent. Every operation rounds to nearest, ties to even, in integer
// arithmetic only, so the same bytes come out on every platform.

#include <cstdint>

namespace kk {

struct Extended {
  bool negative = false;
  std::uint64_t significand = 0;  // bit 63 set unless the value is zero
  std::int32_t exponent = 0;      // value = significand * 2^exponent

  bool IsZero() const noexcept { return significand == 0; }
  friend bool operator==(const Extended&, const Extended&) = default;
};

// The exact value of `value`.
Extended ExtendedFromUint64(std::uint64_t value) noexcept;

// The exact value of a finite double (subnormals included).
Extended ExtendedFromDouble(double value) noexcept;

// a * b rounded to a 64-bit significand.
Extended Multiply(Extended a, Extended b) noexcept;

// a / b rounded to a 64-bit significand; b must not be zero.
Extended Divide(Extended a, Extended b) noexcept;

// The nearest integer, ties to even.
Extended RoundToInteger(Extended a) noexcept;

// The magnitude of an integral value below 2^64.
std::uint64_t IntegerToUint64(Extended integral) noexcept;

// The nearest double, ties to even: subnormal or zero below the normal range,
// infinity above it.
double ToDouble(Extended a) noexcept;

}  // namespace kk
