#include "numbers/parse_number.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "numbers/digit_words.h"
#include "numbers/extended.h"
#include "numbers/parse_number_general.h"
#include "numbers/power_of_ten.h"
#include "numbers/short_decimal.h"

namespace kk {
namespace {

constexpr int kMaxMantissaDigits = 18;
constexpr std::int64_t kMaxExponentDigits = 9999;
constexpr std::int64_t kOverflowExponent = 4933;  // from here on the value is +-2^127

// Blank, tab and line feed, tested with one compare and a bit mask.
bool IsLeadingBlank(char c) noexcept {
  constexpr std::uint64_t kBlanks =
      (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') | (std::uint64_t{1} << '\n');
  const auto code = static_cast<unsigned char>(c);
  return code <= ' ' && ((kBlanks >> code) & 1) != 0;
}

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

double SignedZero(bool negative) noexcept { return negative ? -0.0 : 0.0; }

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
    if (exponent > kMaxExponentDigits) exponent = kMaxExponentDigits + 1;
    in.Skip();
  }
  if (exponent > kMaxExponentDigits) exponent = kMaxExponentDigits;
  return negative ? -exponent : exponent;
}

bool IsExponentLetter(char c) noexcept { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Collects the first 18 significant digits of a run of digits into M; later
// digits are cut. Returns the end of the run.
const char* CollectDigits(const char* at, const char* end, std::uint64_t& mantissa,
                          int& mantissaDigits) noexcept {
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

// M * 10^p in extended precision, signed, rounded to the nearest double.
double ScaleMantissa(bool negative, std::uint64_t mantissa, int power) noexcept {
  Extended value = ExtendedFromUint64(mantissa);
  value =
      power >= 0 ? Multiply(value, PowerOfTen(power)) : Divide(value, PowerOfTenDivisor(-power));
  value.negative = negative;
  return ToDouble(value);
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
  decimalExponent = at - integerStart;
  anyDigit = anyDigit || at != integerStart;
  if (at != end && *at == '.') {
    ++at;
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
  if (!anyDigit) return 0.0;
  if (mantissaDigits == 0) return SignedZero(negative);

  if (at != end && IsExponentLetter(*at)) {
    Cursor exponent(std::string_view(at + 1, static_cast<std::size_t>(end - at - 1)));
    decimalExponent += ReadExponent(exponent);
  }
  if (decimalExponent >= kOverflowExponent) {
    return negative ? -0x1p127 : 0x1p127;
  }
  if (decimalExponent <= -kOverflowExponent) return SignedZero(negative);

  return ScaleMantissa(negative, mantissa, static_cast<int>(decimalExponent - mantissaDigits));
}

// M / 10^q for 1 <= q <= 18, bit for bit as ScaleMantissa computes it: the
// quotient of the normalised significands rounded once to 64 bits, then to
// 53. Here the divisor is exact and the value always normal, so every
// rounding decision is taken as a 0/1 value rather than a branch: on
// surveyed digits they fall at random, and mispredictions would cost more
// than the arithmetic.
double DivideByExactPowerOfTen(bool negative, std::uint64_t mantissa, int q) noexcept {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const PreparedDivisor& divisor = PowerOfTenDivisor(q);
  const std::uint64_t d = divisor.value.significand;
  const int mantissaShift = std::countl_zero(mantissa);
  const std::uint64_t a = mantissa << mantissaShift;

  // a * 2^64 / d: for a >= d it is 2^64 plus (a - d) * 2^64 / d, taken one
  // place right, so that the significand keeps 64 bits.
  const std::uint64_t halve = a >= d ? 1 : 0;
  const std::uint64_t high = a - (d & (0 - halve));
  const Wide128 estimate = MultiplyWide(divisor.reciprocal, high);
  std::uint64_t quotient = estimate.high + high + 1;
  std::uint64_t remainder = 0 - quotient * d;
  const std::uint64_t over = remainder > estimate.low ? 1 : 0;
  quotient -= over;
  remainder += d & (0 - over);
  const std::uint64_t under = remainder >= d ? 1 : 0;
  quotient += under;
  remainder -= d & (0 - under);

  const std::uint64_t halvedSignificand = kTop | (quotient >> 1);
  const std::uint64_t halvedUp =
      (quotient & 1) & ((remainder != 0 ? 1u : 0u) | (halvedSignificand & 1));
  const std::uint64_t rest = d - remainder;
  const std::uint64_t wholeUp =
      (remainder > rest ? 1u : 0u) | ((remainder == rest ? 1u : 0u) & (quotient & 1));
  std::uint64_t significand = halve != 0 ? halvedSignificand : quotient;
  significand += halve != 0 ? halvedUp : wholeUp;
  const std::uint64_t carry = significand == 0 ? 1 : 0;  // 2^64 - 1 rounded up
  significand |= carry << 63;
  // Bit 63 of the significand is worth 2^top.
  const std::int64_t top =
      -divisor.value.exponent - mantissaShift - 1 + static_cast<std::int64_t>(halve + carry);

  std::uint64_t bits = significand >> 11;
  const std::uint64_t dropped = significand & 0x7FF;
  bits += (dropped > 0x400 ? 1u : 0u) | ((dropped == 0x400 ? 1u : 0u) & (bits & 1));
  // The hidden bit adds one to the biased exponent, and a carry to 2^53
  // lands in the exponent by itself.
  bits += static_cast<std::uint64_t>(top + 1022) << 52;
  return std::bit_cast<double>(bits | (negative ? kTop : 0));
}

// A run of digits added to `mantissa`; false as soon as it would make more
// than 18 digits in all.
inline bool ScanShortDigitRun(const char*& at, const char* end, std::uint64_t& mantissa,
                              int& digits) noexcept {
  const char* const start = at;
  std::uint64_t value = mantissa;
  for (; at != end; ++at) {
    // One unsigned compare tells a digit from every other byte.
    const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  digits += static_cast<int>(at - start);
  mantissa = value;
  return digits <= kMaxMantissaDigits;
}

const char* SkipLeadingBlanks(const char* at, const char* end) noexcept {
  while (at != end && IsLeadingBlank(*at)) ++at;
  return at;
}

}  // namespace

// M holds every digit (leading zeros add nothing) and p is minus the count
// of decimals, as the general walk would find them.
bool ScanShortDecimal(std::string_view text, ShortDecimal& number) noexcept {
  const char* const end = text.data() + text.size();
  const char* at = SkipLeadingBlanks(text.data(), end);
  if (at != end && *at == '&') return false;
  number = {};
  if (at != end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
  if (!ScanShortDigitRun(at, end, number.mantissa, number.digits)) return false;
  number.whole = number.mantissa;
  if (at != end && *at == '.') {
    ++at;
    const int before = number.digits;
    if (!ScanShortDigitRun(at, end, number.mantissa, number.digits)) return false;
    number.decimals = number.digits - before;
  }
  return at == end || !IsExponentLetter(*at);
}

std::uint64_t FractionOf(const ShortDecimal& number) noexcept {
  return number.mantissa - number.whole * kPowersOfTen[number.decimals];
}

double ShortDecimalValue(const ShortDecimal& number) noexcept {
  const std::uint64_t mantissa = number.mantissa;
  if (number.digits == 0) return 0.0;
  if (mantissa == 0) return SignedZero(number.negative);
  if (number.decimals == 0) {
    // M * 10^0 is exact
    return ToDouble(
        {mantissa << std::countl_zero(mantissa), -std::countl_zero(mantissa), number.negative});
  }
  return DivideByExactPowerOfTen(number.negative, mantissa, number.decimals);
}

namespace {

int RadixDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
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
    if (value > (std::numeric_limits<std::uint64_t>::max() - wideDigit) / wideBase) lost = true;
    value = value * wideBase + wideDigit;
  }
  if (!anyDigit || lost) return 0.0;
  const RadixSuffix suffix = ReadSuffix(in);

  constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;
  if ((value & kBit63) != 0) {
    return suffix.question ? 0.0 : FromMagnitude(true, ~value + 1);
  }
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

double ParseNumber(std::string_view text) noexcept {
  ShortDecimal number;
  if (ScanShortDecimal(text, number)) return ShortDecimalValue(number);
  return ParseNumberGeneral(text);
}

double ParseNumberGeneral(std::string_view text) noexcept {
  std::size_t start = 0;
  while (start < text.size() && IsLeadingBlank(text[start])) ++start;
  Cursor in(text.substr(start));
  if (in.SkipIf('&')) return ParseRadix(in);
  return ParseDecimal(text.data() + start, text.data() + text.size());
}

}  // namespace kk
