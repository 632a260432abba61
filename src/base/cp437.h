#pragma once
// Code page 437, the character set of every text the program handles.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kk {

// The Unicode code point of the glyph that shows a code page 437 code on a
// PC screen: codes 1-31 and 127 are their graphic symbols, 0 shows as a blank.
char32_t Cp437Glyph(std::uint8_t code) noexcept;
// The same as a table, for tables built from it at compile time.
// clang-format off
inline constexpr std::array<char32_t, 256> kCp437Glyphs = {
    // 0x00: blank and the PC graphic symbols of the control codes
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20-0x7E: ASCII
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~',
    U'\u2302',  // 0x7F house
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0: shades and box drawing
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0: Greek and mathematics
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// The code page 437 code whose glyph is `codePoint`, if there is one. The
// graphic symbols of 1-31 and 127 map back to those codes; U+0000 maps to 0.
constexpr std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint) noexcept {
  if (codePoint == U'\0') return std::uint8_t{0};  // code 0 shows as a blank but is not one
  if (codePoint >= U' ' && codePoint <= U'~') return static_cast<std::uint8_t>(codePoint);
  for (std::size_t code = 1; code < kCp437Glyphs.size(); ++code) {
    if (kCp437Glyphs[code] == codePoint) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

// The upper case of a code page 437 character as answer keys are
// upper-cased: a-z and the letters with accents and umlauts that have a
// capital in the set (ä ö ü é ñ å ç); every other code unchanged.
std::uint8_t UpperCaseCode(std::uint8_t code) noexcept;

// Decodes the UTF-8 character at `at` and moves `at` behind it; nullopt for
// an invalid sequence (overlong, surrogate, beyond U+10FFFF, cut short), of
// which one byte is then skipped.
constexpr std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) noexcept {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  int extra = 0;
  char32_t cp = 0;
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
    const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(k)]);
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

// The UTF-8 encoding of a code point: one to four bytes.
struct Utf8Bytes {
  char bytes[4];
  std::uint8_t length;
};
constexpr Utf8Bytes EncodeUtf8(char32_t codePoint) noexcept {
  const auto byte = [](char32_t bits) {
    return static_cast<char>(static_cast<std::uint8_t>(bits));
  };
  if (codePoint < 0x80) return {{byte(codePoint)}, 1};
  if (codePoint < 0x800) {
    return {{byte(0xC0 | codePoint >> 6), byte(0x80 | (codePoint & 0x3F))}, 2};
  }
  if (codePoint < 0x10000) {
    return {{byte(0xE0 | codePoint >> 12), byte(0x80 | (codePoint >> 6 & 0x3F)),
             byte(0x80 | (codePoint & 0x3F))},
            3};
  }
  return {{byte(0xF0 | codePoint >> 18), byte(0x80 | (codePoint >> 12 & 0x3F)),
           byte(0x80 | (codePoint >> 6 & 0x3F)), byte(0x80 | (codePoint & 0x3F))},
          4};
}

// Appends the UTF-8 encoding of `codePoint`.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace kk
