#pragma once
// Integer helpers of the fast number paths: eight decimal digits spelled in
// one 64-bit word, and division by a power of ten as one multiplication.

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/always_inline.h"
#include "numbers/wide_math.h"

namespace kk {

inline constexpr std::uint64_t kPowersOfTen[20] = {1u,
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

// True where a word stored to memory puts its lowest byte first, so that the
// digit words below spell their digits in reading order.
inline constexpr bool kDigitWordsSpellInOrder = std::endian::native == std::endian::little;

inline void StoreWord(char* at, std::uint64_t word) noexcept {
  std::memcpy(at, &word, sizeof word);
}

inline constexpr std::uint64_t kEachByte = 0x0101'0101'0101'0101;

// The eight digits of n < 10^8, zero-filled, as ASCII bytes with the first
// digit in the lowest byte. Each step splits every lane of the word at once:
// 10^8 into two 10^4 halves, those into 10^2 pairs, those into digits. The
// quotients come from multiplications (10486 / 2^20 and 103 / 2^10), exact
// for lanes below 10^4 and 10^2, whose products stay inside their lanes.
// Always inlined, as the layout that calls it: out of line, the pass slows
// (bench/README.md).
KK_ALWAYS_INLINE constexpr std::uint64_t SpellEightDigits(std::uint32_t n) noexcept {
  const std::uint64_t halves = (n / 10'000) | (std::uint64_t{n % 10'000} << 32);
  const std::uint64_t hundreds = ((halves * 10'486) >> 20) & 0x0000'007F'0000'007F;
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F'000F'000F'000F;
  const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
  return digits | 0x3030'3030'3030'3030;
}

namespace digit_words_detail {

inline constexpr int kQuotientBits = 60;  // dividends below 2^60

struct Reciprocal {
  std::uint64_t multiplier = 0;
  int shift = 0;
};

// ceil(2^shift / 10^n) with shift = 60 + bit length of 10^n: the error of
// the multiplier times any dividend below 2^60 stays below 2^shift, so the
// product's top bits are exactly the quotient. n = 0 is not tabled.
constexpr Reciprocal ReciprocalOfPowerOfTen(int n) noexcept {
  std::uint64_t divisor = 1;
  for (int k = 0; k < n; ++k) divisor *= 10;
  const int shift = kQuotientBits + static_cast<int>(std::bit_width(divisor));
  Wide128 power{std::uint64_t{1} << (shift - 64), 0};
  const WideQuotient q = DivideWide(power, divisor);
  return {q.quotient + (q.remainder != 0 ? 1 : 0), shift};
}

inline constexpr int kTabledPowers = 18;

struct ReciprocalTable {
  Reciprocal entries[kTabledPowers];
};

constexpr ReciprocalTable MakeReciprocalTable() noexcept {
  ReciprocalTable table{};
  for (int n = 1; n < kTabledPowers; ++n) table.entries[n] = ReciprocalOfPowerOfTen(n);
  return table;
}

inline constexpr ReciprocalTable kReciprocals = MakeReciprocalTable();

}  // namespace digit_words_detail

// floor(x / 10^n) for x < 2^60 and 0 <= n <= 17.
constexpr std::uint64_t DivideByPowerOfTen(std::uint64_t x, int n) noexcept {
  if (n == 0) return x;
  const auto& reciprocal = digit_words_detail::kReciprocals.entries[n];
  return MultiplyWide(x, reciprocal.multiplier).high >> (reciprocal.shift - 64);
}

}  // namespace kk
