#include "convert/fixed_layout.h"

#include <algorithm>

#include "convert/digit_words.h"
#include "convert/format_fixed.h"

namespace kk {
namespace {

// The most integer digits and decimals the digit words lay out.
constexpr int kWordDigits = 16;
constexpr int kWordDecimals = 7;

bool FitsDigitWords(const KeptDigits& value) noexcept {
  return kDigitWordsSpellInOrder && value.integerDigits <= kWordDigits &&
         value.decimals <= kWordDecimals;
}

// The field from digit words, stored left to right: blanks over the whole
// room, then the integer digits, then the point with the decimals, each
// store running on into room that the next one overwrites.
char* WriteWithDigitWords(char* out, const KeptDigits& value) noexcept {
  constexpr std::uint64_t kBlanks = std::uint64_t{' '} * kEachByte;
  constexpr std::uint32_t k10To8 = 100'000'000;
  const std::uint64_t whole = value.whole;
  const auto fraction = static_cast<std::uint32_t>(value.fraction);
  char* const end = out + (value.overflow ? 1 : 0) + value.width;
  char* const point = end - value.decimals - 1;
  char* const start = point - value.integerDigits;
  for (int at = 0; at < kMaxFixedLength; at += 8) StoreWord(out + at, kBlanks);
  if (value.integerDigits > 8) {
    const std::uint64_t high = DivideByPowerOfTen(whole, 8);
    const auto low = static_cast<std::uint32_t>(whole - high * k10To8);
    StoreWord(start, SpellEightDigits(static_cast<std::uint32_t>(high)) >>
                         (8 * (16 - value.integerDigits)));
    StoreWord(point - 8, SpellEightDigits(low));
  } else {
    StoreWord(start, SpellEightDigits(static_cast<std::uint32_t>(whole)) >>
                         (8 * (8 - value.integerDigits)));
  }
  StoreWord(point, '.' | (SpellEightDigits(fraction) >> (8 * (8 - value.decimals)) << 8));
  if (value.negative) start[-1] = '-';
  if (value.overflow) *out = '%';
  return end;
}

// Digit by digit from the right, ending where the field ends.
char* WriteFromTheRight(char* out, const KeptDigits& value) noexcept {
  char* const end = out + (value.overflow ? 1 : 0) + value.width;
  char* at = end;
  at = WriteDigitsBefore(at, value.fraction, value.decimals);
  *--at = '.';
  at = WriteDigitsBefore(at, value.whole, value.integerDigits);
  if (value.negative) *--at = '-';
  const auto blanks = static_cast<std::size_t>(value.width - (end - at));
  std::fill_n(at - blanks, blanks, ' ');
  if (value.overflow) *out = '%';
  return end;
}

}  // namespace

char* LayOutKeptDigits(char* out, const KeptDigits& value) noexcept {
  return FitsDigitWords(value) ? WriteWithDigitWords(out, value) : WriteFromTheRight(out, value);
}

char* WriteDigitsBefore(char* end, std::uint64_t value, int count) noexcept {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--end = kPairs[pair + 1];
    *--end = kPairs[pair];
  }
  if (count == 1) *--end = static_cast<char>('0' + value % 10);
  return end;
}

}  // namespace kk
