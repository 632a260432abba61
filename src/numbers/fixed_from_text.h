#pragma once
// A number field's text straight to its fixed-form text.

#include <string_view>

#include "base/always_inline.h"
#include "numbers/format_fixed.h"
#include "numbers/own_digits.h"
#include "numbers/parse_number.h"

namespace kk {

// Writes what WriteFixed(out, ParseNumber(text), pattern) writes, with the
// same promises on `out`: most fields with their own digits, any other from
// its value. Inline, so that each call has its pattern as a constant.
KK_ALWAYS_INLINE inline char* WriteFixedFromText(char* out, std::string_view text,
                                                 NumberPattern pattern) noexcept {
  if (char* const end = WriteOwnDigits(out, text, pattern)) return end;
  return WriteFixed(out, ParseNumber(text), pattern);
}

}  // namespace kk
