#pragma once
// The exact form of the common number field: an optional sign, at most 18
// digits with at most one point, and no exponent letter.

#include <cstdint>
#include <string_view>

namespace kk {

struct ShortDecimal {
  std::uint64_t mantissa = 0;  // every digit; leading zeros add nothing
  int decimals = 0;            // how many digits are after the point
  int digits = 0;              // digits in all, leading zeros included
  bool negative = false;
};

// Reads the number at the start of `text` after blanks, tabs and line feeds,
// as ParseNumber does. False when the text is anything else (a radix number,
// an exponent, more than 18 digits), which only the general walk reads.
bool ScanShortDecimal(std::string_view text, ShortDecimal& number) noexcept;

// What ParseNumber gives for a text that ScanShortDecimal read as `number`.
double ShortDecimalValue(const ShortDecimal& number) noexcept;

}  // namespace kk
