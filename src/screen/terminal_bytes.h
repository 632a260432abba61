#pragma once
// The byte level of the terminal render: the UTF-8 glyph of every code, and a
// writer that puts bytes into room made beforehand.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/cp437.h"

namespace kk::term {

// A glyph's UTF-8 bytes: at most three for the characters of the code page.
struct GlyphBytes {
  char bytes[4];
  std::uint8_t length;
};
using GlyphTable = std::array<GlyphBytes, 256>;

// The UTF-8 bytes of a code point, as a glyph.
constexpr GlyphBytes Utf8GlyphOf(char32_t codePoint) noexcept {
  const Utf8Bytes utf8 = EncodeUtf8(codePoint);
  GlyphBytes glyph{};
  for (std::size_t at = 0; at < sizeof glyph.bytes; ++at) glyph.bytes[at] = utf8.bytes[at];
  glyph.length = utf8.length;
  return glyph;
}

// The glyphs of all 256 codes, made at compile time.
inline constexpr GlyphTable kGlyphTable = [] {
  GlyphTable glyphs{};
  for (std::size_t code = 0; code < glyphs.size(); ++code) {
    glyphs[code] = Utf8GlyphOf(kCp437Glyphs[code]);
  }
  return glyphs;
}();
static_assert([] {
  for (const char32_t codePoint : kCp437Glyphs) {
    if (codePoint >= 0x10000) return false;
  }
  return true;
}());

inline const GlyphTable& Glyphs() { return kGlyphTable; }

// The most bytes AddNumber writes: a sign and ten digits.
inline constexpr std::size_t kNumberRoom = 11;

// Writes bytes from `at` on; the caller has made room for all of them.
class Bytes {
 public:
  explicit Bytes(char* at) noexcept : at_(at) {}

  void Add(char c) noexcept { *at_++ = c; }
  void Add(std::string_view text) noexcept {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // In decimal, at most kNumberRoom bytes.
  void AddNumber(int number) noexcept { at_ = std::to_chars(at_, at_ + kNumberRoom, number).ptr; }
  // The glyph of `code`, at most three bytes.
  void AddGlyph(std::uint8_t code) noexcept {
    const GlyphBytes& glyph = kGlyphTable[code];
    std::memcpy(at_, glyph.bytes, glyph.length);
    at_ += glyph.length;
  }

  char* At() const noexcept { return at_; }

 private:
  char* at_;
};

}  // namespace kk::term
