/*
 * Holds a whole number as a vector of 32-bit limbs and works on it with schoolbook arithmetic,
 * widening to 64 bits where a carry or borrow could be lost. The in-place steps return the object
 * and can be chained, as FromDecimal does. Zero is the empty vector, and no finished value keeps a
 * zero limb at the top. Compare and IsZero rest on this, so steps that can leave such limbs end in
 * Trim.
 */
#pragma once
// A small arbitrary-size unsigned integer for checking results exactly in
// tests: only the operations the checks need, written for clarity.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kk::test {

class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  static BigUnsigned PowerOf(std::uint32_t base, int exponent) {
    BigUnsigned result(1);
    for (int i = 0; i < exponent; ++i) result.MultiplySmall(base);
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }

  BigUnsigned& MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      // This cannot overflow: with all three at 2^32 - 1 it gives (2^32 - 1) * 2^32, so the new
      // carry again fits one limb.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  BigUnsigned& AddSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
      // Grows the number while a carry is left, also from the empty zero; adding 0 to zero makes
      // no limb.
      if (i == limbs_.size()) limbs_.push_back(0);
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    return *this;
  }

  BigUnsigned& ShiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) limbs_.insert(limbs_.begin(), 0u);
    // With bits at 0 the loop would shift a 32-bit limb right by 32, which is undefined.
    if (bits > 0 && !limbs_.empty()) {
      std::uint32_t carry = 0;
      for (auto& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - bits);
        limb = (limb << bits) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    Trim();
    return *this;
  }

  // *this - other; requires *this >= other.
  BigUnsigned Minus(const BigUnsigned& other) const {
    BigUnsigned result = *this;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < result.limbs_.size(); ++i) {
      std::int64_t digit = std::int64_t{result.limbs_[i]} - borrow -
                           (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
      // The lowest possible digit is 0 - 1 - (2^32 - 1) = -2^32, so adding 2^32 once is enough to
      // bring it back into range.
      borrow = digit < 0 ? 1 : 0;
      if (digit < 0) digit += std::int64_t{1} << 32;
      result.limbs_[i] = static_cast<std::uint32_t>(digit);
    }
    result.Trim();
    return result;
  }

  // Divides in place and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      // The remainder stays below the divisor, so each quotient fits 32 bits. For 2^32 + 5, limbs
      // {5, 1}, divided by 10, the top limb gives 0 remainder 1, then 4294967301 / 10 gives
      // 429496730 remainder 1. The divisor must not be 0.
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  std::string ToDecimal() const {
    if (IsZero()) return "0";
    BigUnsigned rest = *this;
    std::string digits;
    while (!rest.IsZero()) digits.push_back(static_cast<char>('0' + rest.DivideSmall(10)));
    std::reverse(digits.begin(), digits.end());
    return digits;
  }

  static BigUnsigned FromDecimal(const std::string& digits) {
    BigUnsigned result;
    for (char c : digits) result.MultiplySmall(10).AddSmall(static_cast<std::uint32_t>(c - '0'));
    return result;
  }

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    // More limbs mean a larger value only because the top limb is never zero.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }
  friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) { return Compare(a, b) == 0; }
  friend bool operator<(const BigUnsigned& a, const BigUnsigned& b) { return Compare(a, b) < 0; }
  friend bool operator<=(const BigUnsigned& a, const BigUnsigned& b) { return Compare(a, b) <= 0; }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

}  // namespace kk::test
