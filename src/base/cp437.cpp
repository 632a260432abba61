#include "base/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kk {
namespace {

// (code point, code) sorted by code point, for the reverse lookup.
struct ReverseTable {
  std::array<std::pair<char32_t, std::uint8_t>, 256> entries{};
  ReverseTable() {
    for (int code = 0; code < 256; ++code) {
      entries[static_cast<std::size_t>(code)] = {kCp437Glyphs[static_cast<std::size_t>(code)],
                                                 static_cast<std::uint8_t>(code)};
    }
    entries[0] = {U'\0', 0};  // code 0 shows as a blank but is not the blank
    std::sort(entries.begin(), entries.end());
  }
};

const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}

constexpr std::array<std::uint8_t, 256> MakeUpperCaseTable() {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = static_cast<std::uint8_t>(code);
  }
  for (std::size_t code = 'a'; code <= 'z'; ++code) {
    table[code] = static_cast<std::uint8_t>(code - ('a' - 'A'));
  }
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

std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint) noexcept {
  const auto& entries = Reverse().entries;
  auto it = std::lower_bound(entries.begin(), entries.end(), codePoint,
                             [](const auto& entry, char32_t cp) { return entry.first < cp; });
  if (it == entries.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) noexcept {
  const std::uint8_t lead = static_cast<std::uint8_t>(text[at]);
  int extra;
  char32_t cp;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07u;
  } else {
    ++at;
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const std::uint8_t next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(k)]);
    if ((next & 0xC0u) != 0x80u) {
      ++at;
      return std::nullopt;
    }
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and code points beyond Unicode are invalid.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++at;
    return std::nullopt;
  }
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  const Utf8Bytes utf8 = EncodeUtf8(codePoint);
  out.append(utf8.bytes, utf8.length);
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) AppendUtf8(out, Cp437Glyph(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace kk
