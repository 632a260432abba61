#pragma once
// The one rule by which a text becomes a number: coordinate fields and typed
// column numbers alike.

#include <string_view>

namespace kk {

// Reads the number at the start of `text` (after blanks, tabs and line
// feeds): a decimal number with optional sign, point and exponent, or a radix
// number after "&". Never fails; 0 when there is no digit.
double ParseNumber(std::string_view text) noexcept;

}  // namespace kk
