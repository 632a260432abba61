/*
 * Builds a power of ten from the binary digits of its exponent; products may round, so their order
 * affects the result.
 */
#include "convert/power_of_ten.h"

namespace kk {
namespace {

constexpr std::array<std::uint64_t, 8> kSmallPowers{1,      10,      100,       1000,
                                                    10'000, 100'000, 1'000'000, 10'000'000};
constexpr int kLargestStep = 4096;

}  // namespace

Extended PowerOfTen(int n) noexcept {
  Extended power = ExtendedFromUint64(kSmallPowers[static_cast<unsigned>(n) % 8]);
  // Subtracting 4096, a multiple of 8, leaves n mod 8 as used above.
  while (n > kLargestStep) {
    power = Multiply(power, kPowerOfTenSteps.back());
    n -= kLargestStep;
  }
  // For n = 27, 10^3 meets steps = 3, so 10^8 and 10^16 follow.
  unsigned steps = static_cast<unsigned>(n) / 8;
  for (const Extended& step : kPowerOfTenSteps) {
    if (steps == 0) break;
    if ((steps & 1) != 0) power = Multiply(power, step);
    steps >>= 1;
  }
  return power;
}

}  // namespace kk
