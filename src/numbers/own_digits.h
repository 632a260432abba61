#pragma once
// The common number field written with the digits it already has.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/always_inline.h"
#include "numbers/digit_words.h"
#include "numbers/format_fixed.h"
#include "numbers/number_reading.h"

namespace kk {

namespace own_digits_detail {

using number_detail::IsExponentLetter;
using number_detail::IsLeadingBlank;

inline constexpr int kExactDigits = 15;
inline constexpr int kCopied = 16;  // more digits than any field that is taken has on either side

inline bool IsDigit(char c) noexcept { return static_cast<unsigned char>(c) - unsigned{'0'} <= 9; }

// How many of the eight bytes of `word` are digits before the first other
// byte, reading from the lowest byte. x = word ^ "00000000" puts a digit's
// byte at 0 to 9; a byte is another one when x >= 0x80 or the low seven
// bits plus 0x76 reach 0x80, which carries into no other byte.
inline int LeadingDigits(std::uint64_t word) noexcept {
  const std::uint64_t x = word ^ (kEachByte * '0');
  const std::uint64_t other =
      (((x & (kEachByte * 0x7F)) + kEachByte * 0x76) | x) & (kEachByte * 0x80);
  return other == 0 ? 8 : std::countr_zero(other) / 8;
}

// The eight bytes from `at` on, the first in the lowest byte; where fewer
// are left before `end`, the last eight of the field moved down, with zero
// bytes after its end. The field ending at `end` has at least eight bytes.
inline std::uint64_t LoadEight(const char* at, const char* end) noexcept {
  std::uint64_t word;
  if (end - at >= 8) {
    std::memcpy(&word, at, sizeof word);
    return word;
  }
  std::memcpy(&word, end - 8, sizeof word);
  return word >> (8 * (8 - (end - at)));
}

// Copies the run of digits at `at` into `to` (kCopied + 8 bytes; at most
// kCopied digits are kept) and returns the end of the run; `count` is its
// length. Eight bytes a step in a field of eight or more; with kZeroFill,
// bytes of `to` after the digits are left or made '0', else they may be
// anything.
template <bool kZeroFill>
KK_ALWAYS_INLINE inline const char* CopyDigits(const char* begin, const char* at, const char* end,
                                               char* to, int& count) noexcept {
  const char* const start = at;
  if (kDigitWordsSpellInOrder && end - begin >= 8) {
    while (at != end && at - start < kCopied) {
      std::uint64_t word = LoadEight(at, end);
      const int digits = LeadingDigits(word);
      if constexpr (kZeroFill) {
        const std::uint64_t run = digits == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * digits);
        word = (word & run) | (kEachByte * '0' & ~run);
      }
      std::memcpy(to + (at - start), &word, sizeof word);
      at += digits;
      if (digits < 8) {
        count = static_cast<int>(at - start);
        return at;
      }
    }
  }
  for (; at != end && IsDigit(*at); ++at) {
    if (at - start < kCopied) to[at - start] = *at;
  }
  count = static_cast<int>(at - start);
  return at;
}

}  // namespace own_digits_detail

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
//
// Inline, as the record builder calls it for every field. The digits are
// copied as they are read, to places of a fixed size, and moved into the
// field in blocks of a fixed size: no copy of a length that varies from
// field to field.
KK_ALWAYS_INLINE inline char* WriteOwnDigits(char* out, std::string_view text,
                                             NumberPattern pattern) noexcept {
  using namespace own_digits_detail;
  const char* at = text.data();
  const char* const end = at + text.size();
  // The blanks of a field of eight bytes or more, eight at a time.
  if (kDigitWordsSpellInOrder && end - at >= 8) {
    for (std::uint64_t word; end - at >= 8; at += 8) {
      std::memcpy(&word, at, sizeof word);
      const std::uint64_t other = word ^ (kEachByte * ' ');
      if (other != 0) {
        at += std::countr_zero(other) / 8;
        break;
      }
    }
  }
  while (at != end && IsLeadingBlank(*at)) ++at;
  bool negative = false;
  if (at != end && (*at == '-' || *at == '+')) negative = *at++ == '-';
  while (at != end && *at == '0') ++at;  // leading zeros are not shown

  char integers[kCopied + 8];
  char decimals[kCopied + 8];
  std::memset(integers, '0', sizeof integers);
  std::memset(decimals, '0', sizeof decimals);  // the decimals the text lacks are zeros
  int integerDigits = 0;
  at = CopyDigits<false>(text.data(), at, end, integers, integerDigits);
  int decimalCount = 0;
  if (at != end && *at == '.')
    at = CopyDigits<true>(text.data(), at + 1, end, decimals, decimalCount);
  if (at != end && IsExponentLetter(*at)) return nullptr;

  // Below one, the significant digits start at the first decimal not 0
  // (looked for among the copied ones: a field with more decimals than
  // those is not taken anyway).
  int decimalZeros = 0;
  if (integerDigits == 0) {
    const int copied = std::min(decimalCount, kCopied);
    while (decimalZeros < copied && decimals[decimalZeros] == '0') ++decimalZeros;
  }
  const bool zero = integerDigits == 0 && decimalZeros == decimalCount;
  const int significant =
      integerDigits > 0 ? integerDigits + pattern.decimals : pattern.decimals - decimalZeros;
  const int positions = negative ? pattern.integers - 1 : pattern.integers;
  if (zero || decimalCount > pattern.decimals || significant > kExactDigits ||
      std::max(integerDigits, 1) > positions) {
    return nullptr;
  }

  constexpr std::uint64_t kBlanks = std::uint64_t{' '} * kEachByte;
  for (int k = 0; k < kMaxFixedLength; k += 8) StoreWord(out + k, kBlanks);
  char* const point = out + pattern.integers;
  char* const first = point - std::max(integerDigits, 1);
  // 1 <= integerDigits <= 14 here, and the block ends within the room; what
  // it puts after the integer digits, the point and the decimals replace.
  if (integerDigits == 0) {
    *first = '0';
  } else {
    std::memcpy(first, integers, kCopied);
  }
  *point = '.';
  std::memcpy(point + 1, decimals, 8);
  if (pattern.decimals > 8) std::memcpy(point + 9, decimals + 8, 8);
  if (negative) first[-1] = '-';
  return point + 1 + pattern.decimals;
}

}  // namespace kk
