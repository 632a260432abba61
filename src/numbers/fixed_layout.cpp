/*
 * Fills a field from its last character to its first, so each part starts where the previous one
 * stopped; LayOutKeptDigits falls back on it when the digits do not fit its digit words.
 */
#include "numbers/fixed_layout.h"

#include <algorithm>

namespace kk {

char* layout_detail::WriteFromTheRight(char* out, const KeptDigits& value) noexcept {
  char* const end = out + (value.overflow ? 1 : 0) + value.width;
  char* at = WriteDigitsBefore(end, value.fraction, value.decimals);
  *--at = '.';
  at = WriteDigitsBefore(at, value.whole, value.integerDigits);
  if (value.negative) *--at = '-';
  // The text so far must fit the width, since a negative difference would become a huge count.
  const auto blanks = static_cast<std::size_t>(value.width - (end - at));
  std::fill_n(at - blanks, blanks, ' ');
  if (value.overflow) *out = '%';
  return end;
}

char* WriteDigitsBefore(char* end, std::uint64_t value, int count) noexcept {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // 1234 with count 3 stores "34", then "2".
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
