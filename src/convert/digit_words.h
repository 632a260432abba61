#pragma once
// Integer helpers of the fast number paths: eight decimal digits spelled in
// one 64-bit word, and division by a power of ten as one multiplication.

#include <bit>
#include <cstdint>
#include <cstring>

#include "convert/wide_math.h"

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

inline std::uint64_t LoadWord(const char* at) noexcept {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline void StoreWord(char* at, std::uint64_t word) noexcept {
  std::memcpy(at, &word, sizeof word);
}

inline constexpr std::uint64_t kEachByte = 0x0101'0101'0101'0101;

// How many of the eight bytes of `word`, from the lowest, are ASCII digits.
// A byte gets its top bit set when it lies above '9' (adding 0x46 reaches
// 0x80) or below '0' (subtracting 0x30 borrows); carries and borrows only
// start in such bytes, so they cannot disturb the digits before the first.
constexpr int CountLeadingDigits(std::uint64_t word) noexcept {
  const std::uint64_t others =
      ((word + 0x46 * kEachByte) | (word - 0x30 * kEachByte)) & (0x80 * kEachByte);
  return others == 0 ? 8 : std::countr_zero(others) / 8;
}

// The value of the first `count` (1 to 8) bytes of `word`, ASCII digits
// with the first in the lowest byte. The digits move to the top of the word,
// zeros before them, and three multiplications add neighbours pairwise:
// digits to 10^2 pairs, pairs to 10^4 quads, quads to the value.
constexpr std::uint32_t ReadDigitWord(std::uint64_t word, int count) noexcept {
  std::uint64_t digits = (word - 0x30 * kEachByte) << (8 * (8 - count));
  digits = ((digits & 0x0F0F'0F0F'0F0F'0F0F) * (10 * 256 + 1)) >> 8;
  digits = ((digits & 0x00FF'00FF'00FF'00FF) * (100 * 65'536 + 1)) >> 16;
  digits = ((digits & 0x0000'FFFF'0000'FFFF) * (10'000 * (std::uint64_t{1} << 32) + 1)) >> 32;
  return static_cast<std::uint32_t>(digits);
}

// The eight digits of n < 10^8, zero-filled, as ASCII bytes with the first
// digit in the lowest byte. Each step splits every lane of the word at once:
// 10^8 into two 10^4 halves, those into 10^2 pairs, those into digits. The
// quotients come from multiplications (10486 / 2^20 and 103 / 2^10), exact
// for lanes below 10^4 and 10^2, whose products stay inside their lanes.
constexpr std::uint64_t SpellEightDigits(std::uint32_t n) noexcept {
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
