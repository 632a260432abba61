#pragma once
// Code page 437, the character set of every text the program handles.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kk {

// The Unicode code point of the glyph that shows a code page 437 code on a
// PC screen: codes 1-31 and 127 are their graphic symbols, 0 shows as a blank.
char32_t Cp437Glyph(std::uint8_t code) noexcept;

// The code page 437 code whose glyph is `codePoint`, if there is one. The
// graphic symbols of 1-31 and 127 map back to those codes; U+0000 maps to 0.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint) noexcept;

// The upper case of a code page 437 character as answer keys are
// upper-cased: a-z and the letters with accents and umlauts that have a
// capital in the set (ä ö ü é ñ å ç); every other code unchanged.
std::uint8_t UpperCaseCode(std::uint8_t code) noexcept;

// Decodes the UTF-8 character at `at` and moves `at` behind it; nullopt for
// an invalid sequence (overlong, surrogate, beyond U+10FFFF, cut short), of
// which one byte is then skipped.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) noexcept;

// Appends the UTF-8 encoding of `codePoint`.
void AppendUtf8(std::string& out, char32_t codePoint);

// A code page 437 text as UTF-8, each byte by its glyph.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace kk
