#include "support/format_fixed_general.h"

#include <cmath>
#include <string>

#include "numbers/decimal_digits.h"
#include "support/fixed_text.h"

namespace kk::test {
namespace {

// d1 ... d18 and the zero d19.
std::string SpellDigits(std::uint64_t digits) {
  std::string text = std::to_string(digits);
  text.insert(0, 18 - text.size(), '0');
  return text + '0';
}

// Adds one in the last place of `kept`, half away from zero; a carry out of
// the first digit puts a 1 in front.
void RoundUp(std::string& kept) {
  for (std::size_t at = kept.size(); at-- > 0;) {
    if (kept[at] != '9') {
      ++kept[at];
      return;
    }
    kept[at] = '0';
  }
  kept.insert(kept.begin(), '1');
}

// The exponential form: the first P + D digits, rounded on the one after
// them, and the exponent left to show.
void AppendExponential(std::string& out, const DecimalDigits& number, NumberPattern pattern) {
  const std::string digits = SpellDigits(number.digits);
  const int positions = number.negative ? pattern.integers - 1 : pattern.integers;
  const auto count = static_cast<std::size_t>(positions + pattern.decimals);
  int shown = number.exponent - positions;
  std::string kept = digits.substr(0, count);
  if (digits[count] >= '5') {
    RoundUp(kept);
    if (kept.size() > count) {
      kept.pop_back();
      ++shown;
    }
  }
  std::string exponent = std::to_string(shown);
  if (exponent.size() < 2) exponent.insert(0, "0");
  std::string text;
  if (number.negative) text += '-';
  text += kept.substr(0, static_cast<std::size_t>(positions)) + '.' +
          kept.substr(static_cast<std::size_t>(positions)) + "E+" + exponent;
  const auto width = static_cast<std::size_t>(pattern.Width() + 2) + exponent.size();
  out += '%';
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

}  // namespace

void AppendFixedGeneral(std::string& out, double value, NumberPattern pattern) {
  // The texts of values that are not finite come from the formatter itself.
  if (!std::isfinite(value)) return AppendFixed(out, value, pattern);
  const DecimalDigits number = GenerateDigitsGeneral(value);
  const int decimals = pattern.decimals;
  int exponent = number.exponent;
  if (exponent - 1 > 18 - decimals) return AppendExponential(out, number, pattern);

  std::string digits = SpellDigits(number.digits);
  if (exponent < 0) {
    digits.insert(0, static_cast<std::size_t>(-exponent), '0');  // below 0.1
    exponent = 0;
  }
  const auto count = static_cast<std::size_t>(exponent + decimals);
  std::string kept = digits.substr(0, count);
  if (count < digits.size() && digits[count] >= '5') {
    RoundUp(kept);
    if (kept.size() > count) ++exponent;
  }

  const auto integers = static_cast<std::size_t>(exponent);
  std::string text;
  if (number.negative) text += '-';
  text += exponent == 0 ? std::string("0") : kept.substr(0, integers);
  text += '.';
  text += kept.substr(integers, static_cast<std::size_t>(decimals));
  const int positions = number.negative ? pattern.integers - 1 : pattern.integers;
  if (exponent > positions) {
    out += '%';
  } else {
    out.append(static_cast<std::size_t>(pattern.Width()) - text.size(), ' ');
  }
  out += text;
}

}  // namespace kk::test
