/*
 * Scales a nonzero double by one rounded multiplication or division, so its leading decimal digits
 * become an integer.
 */
#include "numbers/decimal_digits.h"

namespace kk {

DecimalDigits GenerateDigitsGeneral(double x) noexcept {
  using namespace digits_detail;
  if (x == 0) return {};
  Extended magnitude = ExtendedFromDouble(x);
  magnitude.negative = false;
  // Adding 63 gives the top bit's power of two: 1.0 has exponent -63, so k = 0 and y = 10^17.
  const int k = EstimateDecimalExponent(magnitude.exponent + 63);

  const int scale = 17 - k;
  const Extended y =
      scale >= 0 ? Multiply(magnitude, PowerOfTen(scale)) : Divide(magnitude, PowerOfTen(-scale));
  return FinishDigitsInIntegers(IntegerToUint64(RoundToInteger(y)), k, x < 0);
}

}  // namespace kk
