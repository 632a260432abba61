#include "numbers/format_fixed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "numbers/decimal_digits.h"
#include "numbers/digit_words.h"
#include "numbers/fixed_layout.h"

namespace kk {
namespace {

constexpr int kStringDigits = 19;  // d1 ... d18 and the zero d19

// The digit string of GenerateDigits as characters, d19 included.
using DigitString = std::array<char, kStringDigits>;

DigitString SpellDigits(std::uint64_t digits) noexcept {
  DigitString text{};
  text[18] = '0';
  WriteDigitsBefore(text.data() + 18, digits, 18);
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

// The field of the fixed form before rounding: integer positions (the minus
// sign takes one), width, the zeros put in front of the digit string below
// 0.1 (exponent then 0), and whether the integer digits overflow the field.
// More than D + 1 leading zeros change nothing: the kept digits and the one
// after them are zeros anyway.
struct FixedField {
  int positions;
  int width;
  int zeros;
  bool overflow;
};

FixedField LayOutField(const DecimalDigits& number, NumberPattern pattern, int& exponent) noexcept {
  FixedField field{number.negative ? pattern.integers - 1 : pattern.integers, pattern.Width(), 0,
                   false};
  if (exponent < 0) {
    field.zeros = std::min(-exponent, pattern.decimals + 1);
    exponent = 0;
  }
  if (exponent > field.positions) {
    field.width += exponent - field.positions;
    field.positions = exponent;
    field.overflow = true;
  }
  return field;
}

}  // namespace

// The fixed form from the 18-digit integer itself: the retained digits and
// the digit after them come from one division by a power of ten, so the
// digit string is never spelled out.
char* WriteFixed(char* out, double value, NumberPattern pattern) noexcept {
  if (!std::isfinite(value)) return WriteNotFinite(out, value, pattern);
  const DecimalDigits number = GenerateDigits(value);
  const int decimals = pattern.decimals;
  int exponent = number.exponent;
  if (exponent - 1 > 18 - decimals) {
    return WriteExponential(out, number, SpellDigits(number.digits), pattern);
  }

  auto [positions, width, zeros, overflow] = LayOutField(number, pattern, exponent);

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

  const std::uint64_t whole = DivideByPowerOfTen(kept, decimals);
  return LayOutKeptDigits(out, {whole, kept - whole * kPowersOfTen[decimals], decimals,
                                exponent == 0 ? 1 : exponent, width, number.negative, overflow});
}

}  // namespace kk
