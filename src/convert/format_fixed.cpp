#include "convert/format_fixed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "convert/decimal_digits.h"
#include "convert/format_fixed_general.h"
#include "convert/wide_math.h"

namespace kk {
namespace {

constexpr int kStringDigits = 19;  // d1 ... d18 and the zero d19

// The digit string of GenerateDigits as characters, d19 included.
using DigitString = std::array<char, kStringDigits>;

DigitString SpellDigits(std::uint64_t digits) noexcept {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  DigitString text{};
  text[18] = '0';
  for (int at = 16; at >= 0; at -= 2) {
    const auto pair = static_cast<std::size_t>(digits % 100) * 2;
    digits /= 100;
    text[static_cast<std::size_t>(at)] = kPairs[pair];
    text[static_cast<std::size_t>(at) + 1] = kPairs[pair + 1];
  }
  return text;
}

// The longest field text: an integer part of up to 309 digits cannot occur
// (those values take the exponential form), so 19 digits, sign, point and
// exponent fit easily.
constexpr int kFieldCapacity = 48;

// Builds a field text from the right.
class FieldBuilder {
 public:
  void Prepend(char c) noexcept { text_[static_cast<std::size_t>(--start_)] = c; }
  void PrependBlanksUpTo(int width) noexcept {
    while (Length() < width) Prepend(' ');
  }
  int Length() const noexcept { return kFieldCapacity - start_; }
  char* CopyTo(char* out, bool overflow) const noexcept {
    if (overflow) *out++ = '%';
    return std::copy_n(text_.data() + start_, Length(), out);
  }

 private:
  std::array<char, kFieldCapacity> text_{};
  int start_ = kFieldCapacity;
};

// Adds one in the last place of `kept[0, count)`; true when the carry runs
// out of the first digit (the digits are then all zero).
bool RoundUp(char* kept, int count) noexcept {
  for (int at = count - 1; at >= 0; --at) {
    if (kept[at] != '9') {
      ++kept[at];
      return false;
    }
    kept[at] = '0';
  }
  return true;
}

char* WriteNotFinite(char* out, double value, NumberPattern pattern) noexcept {
  const char* word = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  FieldBuilder field;
  for (const char* end = word + std::char_traits<char>::length(word); end != word;) {
    field.Prepend(*--end);
  }
  field.PrependBlanksUpTo(pattern.Width());
  return field.CopyTo(out, true);
}

// Values whose decimals cannot be shown from 18 digits: the first P + D
// digits and a power of ten.
char* WriteExponential(char* out, const DecimalDigits& number, const DigitString& digits,
                       NumberPattern pattern) noexcept {
  const int positions = number.negative ? pattern.integers - 1 : pattern.integers;
  int shown = number.exponent - positions;
  const int count = positions + pattern.decimals;
  std::array<char, kStringDigits + 1> kept{};
  for (int at = 0; at < count; ++at)
    kept[static_cast<std::size_t>(at)] = digits[static_cast<std::size_t>(at)];
  if (digits[static_cast<std::size_t>(count)] >= '5' && RoundUp(kept.data(), count)) {
    kept[0] = '1';
    ++shown;
  }

  FieldBuilder field;
  const int exponentDigits = shown >= 100 ? 3 : 2;
  for (int place = 0; place < exponentDigits; ++place, shown /= 10) {
    field.Prepend(static_cast<char>('0' + shown % 10));
  }
  field.Prepend('+');
  field.Prepend('E');
  for (int at = count - 1; at >= positions; --at) field.Prepend(kept[static_cast<std::size_t>(at)]);
  field.Prepend('.');
  for (int at = positions - 1; at >= 0; --at) field.Prepend(kept[static_cast<std::size_t>(at)]);
  if (number.negative) field.Prepend('-');
  field.PrependBlanksUpTo(pattern.Width() + 2 + exponentDigits);
  return field.CopyTo(out, true);
}

}  // namespace

void AppendFixedGeneral(std::string& out, double value, NumberPattern pattern) {
  std::array<char, kMaxFixedLength> text;
  if (!std::isfinite(value)) {
    out.append(text.data(), WriteNotFinite(text.data(), value, pattern));
    return;
  }
  const DecimalDigits number = GenerateDigitsGeneral(value);
  const int decimals = pattern.decimals;
  int exponent = number.exponent;
  if (exponent - 1 > 18 - decimals) {
    out.append(text.data(),
               WriteExponential(text.data(), number, SpellDigits(number.digits), pattern));
    return;
  }

  int positions = number.negative ? pattern.integers - 1 : pattern.integers;
  int width = pattern.Width();
  bool overflow = false;
  // Below 0.1 the digit string gets -E zeros in front. More than D + 1 of
  // them change nothing: the kept digits and the one after are zeros anyway.
  int zeros = 0;
  if (exponent < 0) {
    zeros = std::min(-exponent, decimals + 1);
    exponent = 0;
  }
  if (exponent > positions) {
    width += exponent - positions;
    positions = exponent;
    overflow = true;
  }

  // The string, rounded in place: zeros, d1 ... d19, room for one carry digit.
  // Up to D + 1 <= 17 zeros lead, so the room is sized by the largest D.
  std::array<char, kStringDigits + 18> string{};
  std::fill_n(string.begin(), zeros, '0');
  const DigitString digits = SpellDigits(number.digits);
  std::copy(digits.begin(), digits.end(), string.begin() + zeros);
  const int length = zeros + kStringDigits;
  int count = exponent + decimals;  // at most 19, as E - 1 <= 18 - D
  // Half away from zero on the digit string alone.
  if (count < length && string[static_cast<std::size_t>(count)] >= '5' &&
      RoundUp(string.data(), count)) {
    string[0] = '1';
    string[static_cast<std::size_t>(count)] = '0';
    ++count;
    ++exponent;
    if (exponent > positions) {
      ++width;
      overflow = true;
    }
  }

  const int integerLength = exponent == 0 ? 1 : exponent;
  const int textLength = (number.negative ? 1 : 0) + integerLength + 1 + decimals;
  std::array<char, kFieldCapacity> field;
  char* at = field.data();
  if (overflow) *at++ = '%';
  at = std::fill_n(at, width - textLength, ' ');
  if (number.negative) *at++ = '-';
  if (exponent == 0) {
    *at++ = '0';
  } else {
    at = std::copy_n(string.data(), exponent, at);
  }
  *at++ = '.';
  at = std::copy_n(string.data() + exponent, decimals, at);
  out.append(field.data(), static_cast<std::size_t>(at - field.data()));
}

namespace {

constexpr std::uint64_t kPowersOfTen[20] = {1u,
                                            10u,
                                            100u,
                                            1'000u,
                                            10'000u,
                                            100'000u,
                                            1'000'000u,
                                            10'000'000u,
                                            100'000'000u,
                                            1'000'000'000u,
                                            10'000'000'000u,
                                            100'000'000'000u,
                                            1'000'000'000'000u,
                                            10'000'000'000'000u,
                                            100'000'000'000'000u,
                                            1'000'000'000'000'000u,
                                            10'000'000'000'000'000u,
                                            100'000'000'000'000'000u,
                                            1'000'000'000'000'000'000u,
                                            10'000'000'000'000'000'000u};

// Multiplier and shift that divide every x < 2^60 by 10^n exactly (n >= 1):
// with L = ceil(log2 10^n), m = ceil(2^(63 + L) / 10^n) stays below 2^64,
// and its excess over 2^(63 + L) / 10^n is too small to move the floor of
// x * m / 2^(63 + L) while x * (m * 10^n - 2^(63 + L)) < 2^(60 + L).
struct ReciprocalOfTen {
  std::uint64_t multiplier = 0;
  int shift = 0;  // applied to the high half of x * multiplier
};

constexpr ReciprocalOfTen PrepareReciprocalOfTen(int n) noexcept {
  if (n == 0) return {};
  const std::uint64_t d = kPowersOfTen[n];
  const int ceilLog2 = 64 - std::countl_zero(d - 1);
  const WideQuotient q =
      DivideWidePortable({std::uint64_t{1} << (ceilLog2 - 1), 0}, d);  // 2^(63 + L) / d
  return {q.quotient + (q.remainder != 0 ? 1u : 0u), ceilLog2 - 1};
}

constexpr auto kReciprocalsOfTen = [] {
  std::array<ReciprocalOfTen, 18> table{};
  for (int n = 0; n < 18; ++n) table[static_cast<std::size_t>(n)] = PrepareReciprocalOfTen(n);
  return table;
}();

// x / 10^n for x < 2^60 and 0 <= n <= 17 by one product and one shift,
// without a branch: a jump by n mispredicts whenever the field widths
// change from one number to the next.
std::uint64_t DivideByPowerOfTen(std::uint64_t x, int n) noexcept {
  const ReciprocalOfTen& reciprocal = kReciprocalsOfTen[static_cast<std::size_t>(n)];
  const std::uint64_t quotient = MultiplyWide(x, reciprocal.multiplier).high >> reciprocal.shift;
  return n == 0 ? x : quotient;
}

// Writes exactly `count` digits of `value` (zero-filled) so that they end at
// `end`, leaves the digits above them in `value`; returns their start.
char* WriteDigitsBefore(char* end, std::uint64_t& value, int count) noexcept {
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
  if (count == 1) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

constexpr std::uint64_t kBlankBytes = 0x2020202020202020u;

// Eight decimal digits of x < 10^8, zero-filled, the first in the lowest
// byte: halves, quarters and single digits split in all lanes at once by
// multiplications that stand in for the divisions by 10^4, 100 and 10.
std::uint64_t SpellEightDigits(std::uint64_t x) noexcept {
  std::uint64_t lanes = (x / 10'000) | ((x % 10'000) << 32);
  std::uint64_t upper = ((lanes * 10'486) >> 20) & 0x0000007F0000007Fu;  // n / 100 for n < 10^4
  lanes = upper | ((lanes - upper * 100) << 16);
  upper = ((lanes * 103) >> 10) & 0x000F000F000F000Fu;  // n / 10 for n < 100
  lanes = upper | ((lanes - upper * 10) << 8);
  return lanes + 0x3030303030303030u;
}

// The lowest `count` bytes (0 to 8) of a word set.
std::uint64_t LowBytesMask(int count) noexcept {
  const auto half = static_cast<unsigned>(4 * count);
  return ((std::uint64_t{1} << half) << half) - 1;  // 64 is one too many for one shift
}

// The bytes of a digit word whose mask is set turned into blanks.
std::uint64_t BlankOut(std::uint64_t word, std::uint64_t mask) noexcept {
  return (word & ~mask) | (kBlankBytes & mask);
}

// The fixed form of kept < 10^16 with at most 8 decimals, `integers` of its
// digits before the point, right-aligned in `length` bytes (the "%"
// included), laid out in a scratch line by fixed-size stores alone and
// copied out in one piece of kMaxFixedLength bytes.
char* WriteShortFixed(char* out, std::uint64_t kept, int integers, bool negative, int length,
                      int decimals, bool overflow) noexcept {
  constexpr int kRoom = kMaxFixedLength;
  std::array<char, 2 * kRoom> scratch;
  std::memset(scratch.data(), ' ', scratch.size());
  char* const fieldEnd = scratch.data() + kRoom;

  const std::uint64_t whole = DivideByPowerOfTen(kept, decimals);
  const std::uint64_t fraction = kept - whole * kPowersOfTen[decimals];
  // The decimals are the last of eight digits; the integer part, stored
  // next, overwrites the rest of them.
  const std::uint64_t decimalWord = SpellEightDigits(fraction);
  std::memcpy(fieldEnd - 8, &decimalWord, 8);

  char* const point = fieldEnd - decimals - 1;
  const int leadingZeros = 16 - integers;
  const std::uint64_t high =
      BlankOut(SpellEightDigits(whole / 100'000'000), LowBytesMask(std::min(leadingZeros, 8)));
  const std::uint64_t low =
      BlankOut(SpellEightDigits(whole % 100'000'000), LowBytesMask(std::max(leadingZeros - 8, 0)));
  std::memcpy(point - 16, &high, 8);
  std::memcpy(point - 8, &low, 8);
  *point = '.';
  point[-integers - 1] = negative ? '-' : ' ';

  std::memcpy(out, fieldEnd - length, kRoom);
  if (overflow) *out = '%';
  return out + length;
}

}  // namespace

// The fixed form from the 18-digit integer itself: the retained digits and
// the digit after them come from one division by a power of ten, so the
// digit string is never spelled out. Same text as AppendFixedGeneral.
char* WriteFixed(char* out, double value, NumberPattern pattern) noexcept {
  if (!std::isfinite(value)) return WriteNotFinite(out, value, pattern);
  const DecimalDigits number = GenerateDigits(value);
  const int decimals = pattern.decimals;
  int exponent = number.exponent;
  if (exponent - 1 > 18 - decimals) {
    return WriteExponential(out, number, SpellDigits(number.digits), pattern);
  }

  int positions = number.negative ? pattern.integers - 1 : pattern.integers;
  int width = pattern.Width();
  bool overflow = false;
  int zeros = 0;  // put in front of the digit string below 0.1
  if (exponent < 0) {
    zeros = std::min(-exponent, decimals + 1);
    exponent = 0;
  }
  if (exponent > positions) {
    width += exponent - positions;
    positions = exponent;
    overflow = true;
  }

  // The retained digits are the first `count` of zeros, d1 ... d18 and the
  // zero d19; `taken` of them come from d1 ... d19.
  const int count = exponent + decimals;  // at most 19
  const int taken = count - zeros;
  std::uint64_t kept = 0;
  if (taken == 19) {
    kept = number.digits * 10;  // all digits kept, nothing left to round on
  } else if (taken == 18) {
    kept = number.digits;  // the digit after them is d19 = 0
  } else if (taken >= 0) {
    const std::uint64_t withNext = DivideByPowerOfTen(number.digits, 17 - taken);
    kept = withNext / 10 + (withNext % 10 >= 5 ? 1 : 0);  // half away from zero
    if (kept == kPowersOfTen[count]) {
      // The carry ran out of the first digit: one integer digit more.
      ++exponent;
      if (exponent > positions) {
        ++width;
        overflow = true;
      }
    }
  }

  const int length = (overflow ? 1 : 0) + width;
  if (decimals <= 8 && kept < kPowersOfTen[16] && length <= kMaxFixedLength) {
    return WriteShortFixed(out, kept, exponent == 0 ? 1 : exponent, number.negative, length,
                           decimals, overflow);
  }

  // Blanks by one fixed-size store over all the room, then the text written
  // from the right, ending where the field ends.
  std::memset(out, ' ', kMaxFixedLength);
  char* const end = out + length;
  std::uint64_t whole = kept;
  char* at = WriteDigitsBefore(end, whole, decimals);
  *--at = '.';
  at = WriteDigitsBefore(at, whole, exponent == 0 ? 1 : exponent);
  if (number.negative) *--at = '-';
  if (overflow) *out = '%';
  return end;
}

void AppendFixed(std::string& out, double value, NumberPattern pattern) {
  std::array<char, kMaxFixedLength> text;
  out.append(text.data(), WriteFixed(text.data(), value, pattern));
}

std::string FormatFixed(double value, NumberPattern pattern) {
  std::string text;
  AppendFixed(text, value, pattern);
  return text;
}

}  // namespace kk
