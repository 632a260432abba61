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

}  // namespace

void AppendFixedGeneral(std::string& out, double value, NumberPattern pattern) {
  // The texts of values that are not finite or take the exponential form
  // come from code the two formatters share.
  if (!std::isfinite(value)) return AppendFixed(out, value, pattern);
  const DecimalDigits number = GenerateDigitsGeneral(value);
  const int decimals = pattern.decimals;
  int exponent = number.exponent;
  if (exponent - 1 > 18 - decimals) return AppendFixed(out, value, pattern);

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
