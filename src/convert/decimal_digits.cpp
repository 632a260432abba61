#include "convert/decimal_digits.h"

#include "convert/extended.h"
#include "convert/power_of_ten.h"

namespace kk {
namespace {

constexpr std::uint64_t k10To17 = 100'000'000'000'000'000u;
constexpr std::uint64_t k10To18 = 1'000'000'000'000'000'000u;
constexpr PreparedDivisor kTen = PrepareDivisor(ExtendedFromUint64(10));

// floor(e2 * log10(2)) or one less: 19728 / 65536 lies just below log10(2).
int EstimateDecimalExponent(int binaryExponent) noexcept {
  return (binaryExponent * 19728) >> 16;  // arithmetic shift: rounds towards minus infinity
}

}  // namespace

DecimalDigits GenerateDigits(double x) noexcept {
  if (x == 0) return {};
  Extended magnitude = ExtendedFromDouble(x);
  magnitude.negative = false;
  int k = EstimateDecimalExponent(magnitude.exponent + 63);

  const int scale = 17 - k;
  Extended y =
      scale >= 0 ? Multiply(magnitude, PowerOfTen(scale)) : Divide(magnitude, PowerOfTen(-scale));
  y = RoundToInteger(y);
  std::uint64_t digits = IntegerToUint64(y);
  if (digits >= k10To18) {
    y = RoundToInteger(Divide(y, kTen));
    digits = IntegerToUint64(y);
    ++k;
  }
  if (digits == k10To18) {
    // 99..9.5 after the division rounds up to a 19th digit; the 18 digits
    // of that value are 1 and zeros, one place higher.
    digits = k10To17;
    ++k;
  }
  return {digits, k + 1, x < 0};
}

}  // namespace kk
