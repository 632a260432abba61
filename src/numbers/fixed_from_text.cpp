#include "numbers/fixed_from_text.h"

#include <bit>
#include <cstdint>

#include "numbers/digit_words.h"
#include "numbers/fixed_layout.h"
#include "numbers/parse_number_general.h"
#include "numbers/short_decimal.h"

namespace kk {
namespace {

// A field of at most this many digits, decimals up to the pattern's filled
// in, comes out as its own digits.
//
// Why: ParseNumber gives the double x within 1.12e-16 |d| of the field's
// value d = M / 10^q (rounded to 64 bits, then to 53). The formatter takes
// x's 18 leading digits, scaled and rounded in 64-bit precision, so they lie
// within 10^18 * 1.13e-16 + 1 < 115 units of d's own digits followed by
// zeros. Rounding them to at most 15 digits moves by 1000 units or more, and
// the next digit of d is 0; an error of under 115 units either way leaves
// the rounding at d's digits. At most 15 significant digits also keep x off
// the next power of ten, so the count of integer digits is d's.
constexpr int kExactDigits = 15;

// The number of decimal digits of w >= 1: an estimate from the bit length
// (1233 / 4096 lies just below log10(2)) and one compare.
int DecimalLength(std::uint64_t w) noexcept {
  const int estimate = (static_cast<int>(std::bit_width(w)) * 1233) >> 12;
  return estimate + (w >= kPowersOfTen[estimate] ? 1 : 0);
}

// The rounded digits of a short decimal that keeps all its digits within
// the pattern, 15 digits and the field's width; false for any other.
bool KeepOwnDigits(const ShortDecimal& number, NumberPattern pattern, KeptDigits& value) noexcept {
  if (number.decimals > pattern.decimals) return false;
  const int filled = pattern.decimals - number.decimals;
  const std::uint64_t mantissa = number.mantissa;
  if (mantissa == 0 || filled > kExactDigits || mantissa >= kPowersOfTen[kExactDigits - filled]) {
    return false;
  }
  const int integerDigits = number.whole == 0 ? 1 : DecimalLength(number.whole);
  const int positions = number.negative ? pattern.integers - 1 : pattern.integers;
  if (integerDigits > positions) return false;  // the "%" form
  value = {number.whole,
           FractionOf(number) * kPowersOfTen[filled],
           pattern.decimals,
           integerDigits,
           pattern.Width(),
           number.negative,
           false};
  return true;
}

}  // namespace

char* WriteFixedFromText(char* out, std::string_view text, NumberPattern pattern) noexcept {
  ShortDecimal number;
  // ParseNumber would scan the text again before it took the general walk.
  if (!ScanShortDecimal(text, number)) return WriteFixed(out, ParseNumberGeneral(text), pattern);
  KeptDigits value;
  if (KeepOwnDigits(number, pattern, value)) return LayOutKeptDigits(out, value);
  return WriteFixed(out, ShortDecimalValue(number), pattern);
}

}  // namespace kk
