/*
 * Maps code page 437 codes through two 256-entry tables, one index for every value of a byte, so
 * no lookup needs a range check.
 */
#include "base/cp437.h"

#include <array>

namespace kk {
namespace {

constexpr std::array<std::uint8_t, 256> MakeUpperCaseTable() {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = static_cast<std::uint8_t>(code);
  }
  for (std::size_t code = 'a'; code <= 'z'; ++code) {
    table[code] = static_cast<std::uint8_t>(code - ('a' - 'A'));
  }
  // These letters keep no fixed distance from their capitals, so each pair is set by hand: ä to Ä
  // adds 10, ü to Ü adds 25, ç to Ç subtracts 7.
  table[132] = 142;  // ä Ä
  table[148] = 153;  // ö Ö
  table[129] = 154;  // ü Ü
  table[130] = 144;  // é É
  table[164] = 165;  // ñ Ñ
  table[134] = 143;  // å Å
  table[135] = 128;  // ç Ç
  return table;
}

constexpr std::array<std::uint8_t, 256> kUpperCase = MakeUpperCaseTable();

}  // namespace

std::uint8_t UpperCaseCode(std::uint8_t code) noexcept { return kUpperCase[code]; }

char32_t Cp437Glyph(std::uint8_t code) noexcept { return kCp437Glyphs[code]; }

void AppendUtf8(std::string& out, char32_t codePoint) {
  const Utf8Bytes utf8 = EncodeUtf8(codePoint);
  out.append(utf8.bytes, utf8.length);
}

}  // namespace kk
