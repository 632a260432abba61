#pragma once
// A number field's text straight to its fixed-form text.

#include <string_view>

#include "numbers/format_fixed.h"

namespace kk {

// Writes what WriteFixed(out, ParseNumber(text), pattern) writes, with the
// same promises on `out`.
char* WriteFixedFromText(char* out, std::string_view text, NumberPattern pattern) noexcept;

}  // namespace kk
