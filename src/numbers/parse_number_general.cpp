/*
 * Turns a text into a double without ever failing. After leading blanks, an "&" sends the rest to
 * the radix reader and anything else goes to the decimal reader. The decimal side gathers up to 18
 * significant digits as an integer M, tracks the decimal exponent E separately, and scales M once
 * at the end. The radix side accumulates 64 bits and takes the sign from the bit pattern, the
 * first digit and the suffix. Both ignore whatever follows the number.
 */
#include "numbers/parse_number_general.h"

#include <cstdint>
#include <limits>

#include "numbers/extended.h"
#include "numbers/number_reading.h"

namespace kk {
namespace {

using namespace number_detail;

constexpr std::int64_t kMaxExponentDigits = 9999;
constexpr std::int64_t kOverflowExponent = 4933;  // from here on the value is +-2^127

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int DigitOf(char c) noexcept { return c - '0'; }

// Walks a text with a read position; reading past the end gives '\0'.
class Cursor {
 public:
  explicit Cursor(std::string_view text) noexcept : text_(text) {}
  char Peek() const noexcept { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool AtEnd() const noexcept { return at_ >= text_.size(); }
  void Skip() noexcept { ++at_; }
  bool SkipIf(char c) noexcept {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

double FromMagnitude(bool negative, std::uint64_t magnitude) noexcept {
  Extended value = ExtendedFromUint64(magnitude);
  value.negative = negative;
  return ToDouble(value);
}

// The digits after an exponent letter, with their sign; more than 9999
// counts as 9999, no digit as 0.
std::int64_t ReadExponent(Cursor& in) noexcept {
  bool negative = false;
  if (in.SkipIf('-')) {
    negative = true;
  } else {
    in.SkipIf('+');
  }
  std::int64_t exponent = 0;
  while (!in.AtEnd() && IsDigit(in.Peek())) {
    exponent = exponent * 10 + DigitOf(in.Peek());
    // Holding the value at 10000 keeps a long run of digits from overflowing: 12345 becomes 10000
    // here and 9999 after the loop.
    if (exponent > kMaxExponentDigits) exponent = kMaxExponentDigits + 1;
    in.Skip();
  }
  if (exponent > kMaxExponentDigits) exponent = kMaxExponentDigits;
  return negative ? -exponent : exponent;
}

// Collects the first 18 significant digits of a run of digits into M; later
// digits are cut. Returns the end of the run.
const char* CollectDigits(const char* at, const char* end, std::uint64_t& mantissa,
                          int& mantissaDigits) noexcept {
  // The room is shared by the integer and fraction runs, so 15 digits before the point leave 3
  // after it.
  const std::ptrdiff_t room = kMaxMantissaDigits - mantissaDigits;
  const char* const collectEnd = end - at > room ? at + room : end;
  const char* const start = at;
  std::uint64_t collected = mantissa;
  for (; at != collectEnd && IsDigit(*at); ++at) {
    collected = collected * 10 + static_cast<std::uint64_t>(DigitOf(*at));
  }
  mantissa = collected;
  mantissaDigits += static_cast<int>(at - start);
  while (at != end && IsDigit(*at)) ++at;
  return at;
}

const char* SkipZeros(const char* at, const char* end) noexcept {
  while (at != end && *at == '0') ++at;
  return at;
}

double ParseDecimal(const char* at, const char* end) noexcept {
  bool negative = false;
  if (at != end && (*at == '-' || *at == '+')) negative = *at++ == '-';

  // E: the digits before the point from the first significant one, or minus
  // the zeros between the point and the first significant digit.
  std::uint64_t mantissa = 0;
  int mantissaDigits = 0;
  std::int64_t decimalExponent = 0;
  const char* const digitsStart = at;
  at = SkipZeros(at, end);
  bool anyDigit = at != digitsStart;
  const char* const integerStart = at;
  at = CollectDigits(at, end, mantissa, mantissaDigits);
  // Cut digits count here too, which keeps the magnitude: 20 integer digits give E = 20 and 18
  // digits in M, so M is scaled by 10^2.
  decimalExponent = at - integerStart;
  anyDigit = anyDigit || at != integerStart;
  if (at != end && *at == '.') {
    ++at;
    // Zeros after the point only move E while M is still empty; later ones are digits of M. For
    // "0.0012", E = -2 and M = 12 with 2 digits, so the power is -4.
    if (mantissaDigits == 0) {
      const char* const zerosStart = at;
      at = SkipZeros(at, end);
      decimalExponent = -(at - zerosStart);
      anyDigit = anyDigit || at != zerosStart;
    }
    const char* const fractionStart = at;
    at = CollectDigits(at, end, mantissa, mantissaDigits);
    anyDigit = anyDigit || at != fractionStart;
  }
  // A lone "-" gives plain 0, while "-0" has a digit and keeps its sign.
  if (!anyDigit) return 0.0;
  if (mantissaDigits == 0) return SignedZero(negative);

  if (at != end && IsExponentLetter(*at)) {
    Cursor exponent(std::string_view(at + 1, static_cast<std::size_t>(end - at - 1)));
    decimalExponent += ReadExponent(exponent);
  }
  // Both limits are tested on the 64-bit E before the power is narrowed to int.
  if (decimalExponent >= kOverflowExponent) {
    return negative ? -0x1p127 : 0x1p127;
  }
  if (decimalExponent <= -kOverflowExponent) return SignedZero(negative);

  return ScaleMantissa(negative, mantissa, static_cast<int>(decimalExponent - mantissaDigits));
}

int RadixDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  // Larger than any base, so the digit loop stops here as it does at a digit too big for the base.
  return std::numeric_limits<int>::max();
}

int ReadBase(Cursor& in) noexcept {
  switch (in.Peek()) {
    case 'H':
    case 'h':
      in.Skip();
      return 16;
    case 'O':
    case 'o':
    case 'Q':
    case 'q':
      in.Skip();
      return 8;
    case 'B':
    case 'b':
      in.Skip();
      return 2;
    default:
      return 8;  // the character is the first digit
  }
}

// The type suffix after the digits: "%", "&", "&&", "?", "??" or "???".
struct RadixSuffix {
  int ampersands = 0;
  bool question = false;
};

RadixSuffix ReadSuffix(Cursor& in) noexcept {
  RadixSuffix suffix;
  if (in.SkipIf('%')) return suffix;
  while (suffix.ampersands < 2 && in.SkipIf('&')) ++suffix.ampersands;
  if (suffix.ampersands > 0) return suffix;
  for (int count = 0; count < 3 && in.SkipIf('?'); ++count) suffix.question = true;
  return suffix;
}

// `in` stands after the "&".
double ParseRadix(Cursor in) noexcept {
  const int base = ReadBase(in);
  const auto wideBase = static_cast<std::uint64_t>(base);
  std::uint64_t value = 0;
  bool anyDigit = false, lost = false;
  char firstDigit = '\0';
  for (; !in.AtEnd(); in.Skip()) {
    const int digit = RadixDigitValue(in.Peek());
    if (digit >= base) break;
    if (!anyDigit) firstDigit = in.Peek();
    anyDigit = true;
    const auto wideDigit = static_cast<std::uint64_t>(digit);
    // Tests before multiplying whether the next digit still fits 64 bits. The loop goes on after a
    // loss, but the wrapped value is never used because the result is then 0.
    if (value > (std::numeric_limits<std::uint64_t>::max() - wideDigit) / wideBase) lost = true;
    value = value * wideBase + wideDigit;
  }
  if (!anyDigit || lost) return 0.0;
  const RadixSuffix suffix = ReadSuffix(in);

  constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;
  // With the top bit set the value is read as 64-bit two's complement: sixteen F digits give
  // magnitude 1, hence -1.
  if ((value & kBit63) != 0) {
    return suffix.question ? 0.0 : FromMagnitude(true, ~value + 1);
  }
  // Shorter values are read as signed 16 or 32 bits when the top bit of that size is set. "&HFFFF"
  // gives 65536 - 65535 = 1, hence -1, but "&HFFFF&", "&HFFFF?" and "&H0FFFF" all give 65535.
  // "&HFFFFFFFF" is -1 as well, and takes "&&" to stay positive.
  if (firstDigit != '0' && !suffix.question) {
    constexpr std::uint64_t k16 = std::uint64_t{1} << 16;
    constexpr std::uint64_t k32 = std::uint64_t{1} << 32;
    if (value < k16 && (value & 0x8000) != 0 && suffix.ampersands == 0) {
      return FromMagnitude(true, k16 - value);
    }
    if (value >= k16 && value < k32 && (value & 0x8000'0000) != 0 && suffix.ampersands < 2) {
      return FromMagnitude(true, k32 - value);
    }
  }
  return FromMagnitude(false, value);
}

}  // namespace

double ParseNumberGeneral(std::string_view text) noexcept {
  std::size_t start = 0;
  while (start < text.size() && IsLeadingBlank(text[start])) ++start;
  Cursor in(text.substr(start));
  // The "&" must come straight after the blanks; with a sign before it the text goes to
  // ParseDecimal, which finds no digit and gives 0.
  if (in.SkipIf('&')) return ParseRadix(in);
  return ParseDecimal(text.data() + start, text.data() + text.size());
}

}  // namespace kk
