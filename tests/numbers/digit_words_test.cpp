// The integer helpers of the fast number paths against plain arithmetic.

#include "numbers/digit_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace kk {
namespace {

// Checks two integer helpers against slow but plain references: snprintf for spelling eight
// digits, the division operator for dividing by a power of ten. WordText reads a word from its
// lowest byte up, so the first character is the least significant byte whatever the byte order of
// the host.
std::string WordText(std::uint64_t word) {
  std::string text;
  for (int byte = 0; byte < 8; ++byte) text += static_cast<char>(word >> (8 * byte));
  return text;
}

std::string Spelled(std::uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%08u", n);
  return text;
}

TEST(SpellEightDigits, SpellsEveryLaneBoundaryAndRandomValues) {
  const std::uint32_t edges[] = {0,          9,          10,       99,         100,
                                 9'999,      10'000,     10'099,   99'990'099, 12'345'678,
                                 99'999'999, 90'000'009, 1'000'000};
  for (const std::uint32_t n : edges) EXPECT_EQ(WordText(SpellEightDigits(n)), Spelled(n)) << n;
  std::mt19937 random(8);
  for (int i = 0; i < 1'000'000; ++i) {
    // Stays below 10^8: from there on "%08u" would print nine digits, which no eight-byte word can
    // hold.
    const auto n = static_cast<std::uint32_t>(random() % 100'000'000);
    ASSERT_EQ(WordText(SpellEightDigits(n)), Spelled(n)) << n;
  }
}

TEST(DivideByPowerOfTen, MatchesDivisionNearEveryMultipleAndAtRandom) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 60;
  std::mt19937_64 random(60);
  std::uint64_t power = 1;
  for (int n = 0; n <= 17; ++n, power *= 10) {
    // Just below, at and above multiples, where a reciprocal that is slightly
    // off shows first; and the largest dividends.
    for (const std::uint64_t multiple : {power, 7 * power, (kLimit / power) * power}) {
      // The bound on x keeps dividends below 2^60. For n = 0 the last multiple is 2^60 itself, so
      // only 2^60 - 2 and 2^60 - 1 are tried.
      for (std::uint64_t x = multiple - 2; x <= multiple + 1 && x < kLimit; ++x) {
        ASSERT_EQ(DivideByPowerOfTen(x, n), x / power) << x << " / 10^" << n;
      }
    }
    ASSERT_EQ(DivideByPowerOfTen(kLimit - 1, n), (kLimit - 1) / power);
    for (int i = 0; i < 200'000; ++i) {
      // A shift of 4 to 63 leaves at most 60 bits, and varying it covers small dividends as well
      // as large ones.
      const std::uint64_t x = random() >> (4 + random() % 60);
      ASSERT_EQ(DivideByPowerOfTen(x, n), x / power) << x << " / 10^" << n;
    }
  }
}

}  // namespace
}  // namespace kk
