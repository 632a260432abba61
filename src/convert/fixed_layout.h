#pragma once
// Laying out a rounded fixed-form value in its field.

#include <cstdint>

namespace kk {

// A value rounded to the pattern: its integer digits as `whole` and its
// `decimals` decimals as `fraction` (below 10^decimals).
struct KeptDigits {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  int decimals = 0;
  int integerDigits = 1;  // 1 for a value below one: its "0"
  int width = 0;          // of the text after a "%"
  bool negative = false;
  bool overflow = false;  // the text gets a leading "%"
};

// Writes "%" when overflowing, blanks, the sign, the integer digits, the
// point and the decimals so that the field is `width` long after the "%";
// returns the end. `out` has room for kMaxFixedLength bytes, and the bytes
// after the end within that room may be overwritten.
char* LayOutKeptDigits(char* out, const KeptDigits& value) noexcept;

// Writes exactly `count` digits of `value` (zero-filled) so that they end at
// `end`; returns their start.
char* WriteDigitsBefore(char* end, std::uint64_t value, int count) noexcept;

}  // namespace kk
