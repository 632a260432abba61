#include "convert/power_of_ten.h"

namespace kk {
namespace {

// Every 10^n a double's digits need: |17 - k| <= 341.
constexpr int kTabled = 352;

constexpr std::array<PreparedDivisor, kTabled> BuildTable() noexcept {
  std::array<PreparedDivisor, kTabled> table{};
  for (int n = 0; n < kTabled; ++n) {
    table[static_cast<std::size_t>(n)] = PrepareDivisor(BuildPowerOfTen(n));
  }
  return table;
}

constexpr std::array<PreparedDivisor, kTabled> kTable = BuildTable();

}  // namespace

Extended PowerOfTen(int n) noexcept {
  if (n < kTabled) return kTable[static_cast<std::size_t>(n)].value;
  return BuildPowerOfTen(n);
}

PreparedDivisor PowerOfTenDivisor(int n) noexcept {
  if (n < kTabled) return kTable[static_cast<std::size_t>(n)];
  return PrepareDivisor(BuildPowerOfTen(n));
}

}  // namespace kk
