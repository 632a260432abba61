#include "numbers/wide_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace kk {
namespace {

constexpr std::uint64_t kMax = ~std::uint64_t{0};

// Operands that stress carries between the 32-bit limbs.
std::vector<std::uint64_t> EdgeOperands() {
  return {1,
          2,
          3,
          0xFFFFFFFFu,
          0x100000000u,
          0x100000001u,
          1ull << 63,
          (1ull << 63) + 1,
          kMax,
          kMax - 1,
          0x8000000080000000u,
          0xFFFFFFFF00000000u,
          0x00000000FFFFFFFFu,
          0xDEADBEEFCAFEBABEu,
          10'000'000'000'000'000'000u};
}

// The 32-bit-limb path must agree with itself being checked back: a * b
// divided by b gives a with no remainder.
TEST(WideMath, PortableProductDividesBackExactly) {
  for (std::uint64_t a : EdgeOperands()) {
    for (std::uint64_t b : EdgeOperands()) {
      const Wide128 product = MultiplyWidePortable(a, b);
      if (product.high >= b) continue;  // quotient would not fit; a >= 2^64 / b ... skip
      const WideQuotient back = DivideWidePortable(product, b);
      EXPECT_EQ(back.quotient, a) << a << " * " << b;
      EXPECT_EQ(back.remainder, 0u) << a << " * " << b;
    }
  }
}

TEST(WideMath, PortableKnownValues) {
  EXPECT_EQ(MultiplyWidePortable(kMax, kMax), (Wide128{kMax - 1, 1}));
  EXPECT_EQ(MultiplyWidePortable(1ull << 63, 2), (Wide128{1, 0}));
  EXPECT_EQ(DivideWidePortable({kMax - 1, kMax}, kMax), (WideQuotient{kMax, kMax - 1}));
  EXPECT_EQ(DivideWidePortable({0, 100}, 7), (WideQuotient{14, 2}));
  EXPECT_EQ(DivideWidePortable({1, 0}, 3), (WideQuotient{0x5555555555555555u, 1}));
}

#if defined(__SIZEOF_INT128__)
// Both paths over edge and random operands; the division also with divisors
// that need no normalising shift and with the largest allowed high half.
TEST(WideMath, PortableAndNativePathsAgree) {
  std::mt19937_64 random(20240611);
  auto check = [](std::uint64_t a, std::uint64_t b, std::uint64_t low) {
    ASSERT_EQ(MultiplyWidePortable(a, b), MultiplyWideNative(a, b)) << a << " * " << b;
    if (b == 0) return;
    const Wide128 numerator{a % b, low};
    ASSERT_EQ(DivideWidePortable(numerator, b), DivideWideNative(numerator, b))
        << a % b << ":" << low << " / " << b;
    const Wide128 highest{b - 1, low};
    ASSERT_EQ(DivideWidePortable(highest, b), DivideWideNative(highest, b))
        << b - 1 << ":" << low << " / " << b;
  };
  for (std::uint64_t a : EdgeOperands()) {
    for (std::uint64_t b : EdgeOperands()) {
      for (std::uint64_t low : EdgeOperands()) check(a, b, low);
    }
  }
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t a = random();
    // Divisors of every length, so that every normalising shift occurs.
    const std::uint64_t b = random() >> (random() % 64);
    check(a, b, random());
  }
}
#endif

}  // namespace
}  // namespace kk
