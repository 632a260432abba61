#pragma once
// Laying out a rounded fixed-form value in its field.

#include <cstdint>

#include "base/always_inline.h"
#include "numbers/digit_words.h"
#include "numbers/format_fixed.h"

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

// Writes exactly `count` digits of `value` (zero-filled) so that they end at
// `end`; returns their start.
char* WriteDigitsBefore(char* end, std::uint64_t value, int count) noexcept;

namespace layout_detail {

// The most integer digits and decimals the digit words lay out.
inline constexpr int kWordDigits = 16;
inline constexpr int kWordDecimals = 7;

// The layout digit by digit from the right, for any value.
char* WriteFromTheRight(char* out, const KeptDigits& value) noexcept;

}  // namespace layout_detail

// Writes "%" when overflowing, blanks, the sign, the integer digits, the
// point and the decimals so that the field is `width` long after the "%";
// returns the end. `out` has room for kMaxFixedLength bytes, and the bytes
// after the end within that room may be overwritten.
//
// Inline, because it runs for every value the formatter writes (in the pass,
// every field its own digits do not give): the common values are stored
// left to right in digit words, blanks over the whole room, then
// the integer digits, then the point with the decimals, each store running
// on into room that the next one overwrites (against WriteFromTheRight
// alone: bench/README.md). Always inlined: left to the link-time
// optimiser's growth budget for the whole program, it went out of line when
// unrelated code grew, and the pass slowed.
KK_ALWAYS_INLINE inline char* LayOutKeptDigits(char* out, const KeptDigits& value) noexcept {
  using namespace layout_detail;
  if (!kDigitWordsSpellInOrder || value.integerDigits > kWordDigits ||
      value.decimals > kWordDecimals) {
    return WriteFromTheRight(out, value);
  }
  constexpr std::uint64_t kBlanks = std::uint64_t{' '} * kEachByte;
  constexpr std::uint32_t k10To8 = 100'000'000;
  char* const end = out + (value.overflow ? 1 : 0) + value.width;
  char* const point = end - value.decimals - 1;
  char* const start = point - value.integerDigits;
  for (int at = 0; at < kMaxFixedLength; at += 8) StoreWord(out + at, kBlanks);
  if (value.integerDigits > 8) {
    const std::uint64_t high = DivideByPowerOfTen(value.whole, 8);
    const auto low = static_cast<std::uint32_t>(value.whole - high * k10To8);
    StoreWord(start, SpellEightDigits(static_cast<std::uint32_t>(high)) >>
                         (8 * (16 - value.integerDigits)));
    StoreWord(point - 8, SpellEightDigits(low));
  } else {
    StoreWord(start, SpellEightDigits(static_cast<std::uint32_t>(value.whole)) >>
                         (8 * (8 - value.integerDigits)));
  }
  const auto fraction = static_cast<std::uint32_t>(value.fraction);
  StoreWord(point, '.' | (SpellEightDigits(fraction) >> (8 * (8 - value.decimals)) << 8));
  if (value.negative) start[-1] = '-';
  if (value.overflow) *out = '%';
  return end;
}

}  // namespace kk
