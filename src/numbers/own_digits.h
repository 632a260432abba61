#pragma once
// The common number field written with the digits it already has.

#include <string_view>

#include "numbers/format_fixed.h"

namespace kk {

// The field is taken when, after blanks, tabs and line feeds, it is an
// optional sign, digits, optionally a point and digits, and then its end or
// a character that is neither an exponent letter nor a digit, and
//  - it has a digit other than 0,
//  - it has at most pattern.decimals digits after the point,
//  - its integer digits without leading zeros fit the pattern's integers
//    (one fewer when negative; a value below one takes one for its "0"),
//  - its significant digits with the decimals filled up to
//    pattern.decimals are at most 15.
// It is then written as its own digits: blanks, the sign, the integer digits
// (a "0" when there are none), the point, the decimals and zeros up to
// pattern.decimals, right-aligned in pattern.Width(); returns the end.
// Returns nullptr for any other field, without writing. `out` has the room
// WriteFixed promises for, and may be overwritten up to its end.
//
// Why this is what WriteFixed(out, ParseNumber(text), pattern) writes:
// ParseNumber gives the double x within 1.12e-16 |d| of the field's value d
// (rounded to 64 bits, then to 53). The formatter takes x's 18 leading
// digits, scaled and rounded in 64-bit precision, so they lie within
// 10^18 * 1.13e-16 + 1 < 115 units of d's own digits followed by zeros.
// Rounding them to at most 15 digits moves by 1000 units or more, and the
// next digit of d is 0; an error of under 115 units either way leaves the
// rounding at d's digits. At most 15 significant digits also keep x off the
// next power of ten, so the count of integer digits is d's.
char* WriteOwnDigits(char* out, std::string_view text, NumberPattern pattern) noexcept;

}  // namespace kk
