#include "numbers/short_decimal.h"

#include <bit>

#include "numbers/number_reading.h"

namespace kk {
namespace {

using namespace number_detail;

// A run of digits added to `mantissa`; false as soon as it would make more
// than 18 digits in all.
inline bool ScanShortDigitRun(const char*& at, const char* end, std::uint64_t& mantissa,
                              int& digits) noexcept {
  const char* const start = at;
  std::uint64_t value = mantissa;
  for (; at != end; ++at) {
    // One unsigned compare tells a digit from every other byte.
    const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  digits += static_cast<int>(at - start);
  mantissa = value;
  return digits <= kMaxMantissaDigits;
}

const char* SkipLeadingBlanks(const char* at, const char* end) noexcept {
  while (at != end && IsLeadingBlank(*at)) ++at;
  return at;
}

}  // namespace

// M holds every digit (leading zeros add nothing) and p is minus the count
// of decimals, as the general walk would find them.
bool ScanShortDecimal(std::string_view text, ShortDecimal& number) noexcept {
  const char* const end = text.data() + text.size();
  const char* at = SkipLeadingBlanks(text.data(), end);
  if (at != end && *at == '&') return false;
  number = {};
  if (at != end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
  if (!ScanShortDigitRun(at, end, number.mantissa, number.digits)) return false;
  if (at != end && *at == '.') {
    ++at;
    const int before = number.digits;
    if (!ScanShortDigitRun(at, end, number.mantissa, number.digits)) return false;
    number.decimals = number.digits - before;
  }
  return at == end || !IsExponentLetter(*at);
}

double ShortDecimalValue(const ShortDecimal& number) noexcept {
  const std::uint64_t mantissa = number.mantissa;
  if (number.digits == 0) return 0.0;
  if (mantissa == 0) return SignedZero(number.negative);
  if (number.decimals == 0) {
    // M * 10^0 is exact
    return ToDouble(
        {mantissa << std::countl_zero(mantissa), -std::countl_zero(mantissa), number.negative});
  }
  return ScaleMantissa(number.negative, mantissa, -number.decimals);
}

}  // namespace kk
