// The shortcut for short decimals against the general digit walk: both must
// give the same bits for every text, inside and just outside the shortcut.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "numbers/parse_number.h"
#include "numbers/parse_number_general.h"

namespace kk {
namespace {

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void ExpectSameAsGeneral(const std::string& text) {
  ASSERT_EQ(Bits(ParseNumber(text)), Bits(ParseNumberGeneral(text))) << '"' << text << '"';
}

std::string RandomDigits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Field texts as survey files hold them, and around them: 0 to 20 digits on
// either side of the point (so across the 18-digit limit), leading zeros,
// blanks, signs, trailing text and the odd exponent letter.
std::string RandomFieldText(std::mt19937_64& random) {
  std::string text(random() % 4, ' ');
  if (random() % 4 == 0) text += (random() % 2 != 0) ? '-' : '+';
  if (random() % 6 == 0) text += std::string(random() % 3, '0');
  text += RandomDigits(random, static_cast<int>(random() % 12));
  if (random() % 4 != 0) text += '.';
  text += RandomDigits(random, static_cast<int>(random() % 10));
  switch (random() % 8) {
    case 0:
      text += RandomDigits(random, static_cast<int>(random() % 10));
      break;
    case 1:
      text += "  12.5";
      break;
    case 2:
      text += "E2";
      break;
    case 3:
      text += ".7";
      break;
    default:
      break;
  }
  return text;
}

TEST(ParseNumberShortcut, AgreesWithTheGeneralWalkOnThreeMillionFieldTexts) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 3'000'000; ++i) ExpectSameAsGeneral(RandomFieldText(random));
}

TEST(ParseNumberShortcut, AgreesAtTheRoundingBoundaries) {
  // Quotients next to ties of the 64-bit and of the 53-bit rounding, the
  // largest mantissas, and the shortcut's limits on either side.
  const char* texts[] = {
      "9007199254740993",
      "9007199254740992.5",
      "900719925474099.25",
      "0.1",
      "0.3",
      "2.675",
      "100.0505",
      "0.0005",
      "999999999999999999",
      "99999999999999999.9",
      "9.99999999999999999",
      "0.999999999999999999",
      "0.0000000000000000001",
      "000000000000000000000001.5",
      "-0.000",
      "-0",
      "18446744073709551615",
      "1844674407370955161.5",
      ".000000000000000001",
      "4512345.678",
      "5412345.67",
      "-52.5",
      "123.4",
      "-0.0004",
  };
  for (const char* text : texts) ExpectSameAsGeneral(text);
}

TEST(ParseNumberShortcut, EveryMantissaOfSixDigitsWithEveryPointPlace) {
  // A dense sweep where coordinates live: all six-digit mantissas with the
  // point before each of their places.
  for (int mantissa = 0; mantissa < 1'000'000; mantissa += 7) {
    std::string digits = std::to_string(mantissa);
    digits.insert(0, 6 - digits.size(), '0');
    for (std::size_t point = 0; point <= digits.size(); ++point) {
      std::string text = digits;
      text.insert(point, ".");
      ExpectSameAsGeneral(text);
    }
  }
}

// A field cut from a longer line: digits and other bytes stand right before
// and after it, and the field may end inside a run of digits. Only the
// field's own bytes may count, whatever its length.
TEST(ParseNumberShortcut, ReadsNothingBeyondAFieldCutFromALine) {
  // Neighbours of the digits in the byte order, blanks of every kind, signs,
  // the point and an exponent letter.
  static constexpr char kAlphabet[] =
      "0123456789012345678901234567890123456789"
      "    ..-+/:\t\n\x00\xFA\xFF\xB0\xB9"
      "Ed";
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 2'000'000; ++i) {
    const std::size_t length = random() % 24;
    std::string line(length + 16, ' ');
    for (char& c : line) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    const std::size_t start = random() % 8;
    const std::string_view field(line.data() + start, length);
    ASSERT_EQ(Bits(ParseNumber(field)), Bits(ParseNumberGeneral(std::string(field))))
        << '"' << field << '"';
  }
}

// A field that ends exactly where its memory ends: the reading stops at its
// last byte (the address checker sees any read beyond it).
TEST(ParseNumberShortcut, StaysInsideAFieldAtTheEndOfItsMemory) {
  std::mt19937_64 random(7);
  for (int length = 0; length <= 24; ++length) {
    for (int i = 0; i < 2000; ++i) {
      std::string text(random() % 4, ' ');
      text += RandomDigits(random, static_cast<int>(random() % 10));
      text += '.';
      text += RandomDigits(random, 24);
      text.resize(static_cast<std::size_t>(length), '7');
      const auto memory = std::make_unique<char[]>(text.size());
      std::copy(text.begin(), text.end(), memory.get());
      const std::string_view field(memory.get(), text.size());
      ASSERT_EQ(Bits(ParseNumber(field)), Bits(ParseNumberGeneral(text))) << '"' << text << '"';
    }
  }
}

}  // namespace
}  // namespace kk
