#pragma once
// The byte level of the terminal render: the UTF-8 glyph of every code, and a
// writer that puts bytes into room made beforehand, without a check or a
// regrowth per byte.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/cp437.h"

namespace kk::term {

// A glyph's UTF-8 bytes: at most three for the characters of the code page,
// held in four so that a glyph copies as one word.
struct alignas(8) GlyphBytes {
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

// The glyphs of all 256 codes, made at compile time: a constant table needs
// no check at each use whether it is built yet.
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
  // In decimal, at most kNumberRoom bytes. The numbers of an update (rows,
  // columns, colour parameters) are below 100 and go without the digit
  // table of the general conversion, one cache line less (see
  // screen_image.h).
  void AddNumber(int number) noexcept {
    if (number >= 0 && number < 100) {
      if (number >= 10) Add(static_cast<char>('0' + number / 10));
      Add(static_cast<char>('0' + number % 10));
      return;
    }
    at_ = std::to_chars(at_, at_ + kNumberRoom, number).ptr;
  }
  // Needs room for four bytes, whatever the glyph's length.
  void Add(const GlyphBytes& glyph) noexcept { at_ = AddGlyph(at_, glyph); }
  // The same at a pointer of the caller's, which a loop keeps in a register.
  static char* AddGlyph(char* at, const GlyphBytes& glyph) noexcept {
    std::memcpy(at, glyph.bytes, sizeof glyph.bytes);
    return at + glyph.length;
  }
  // The glyph of `code`. Printable ASCII (0x20-0x7E) stands for itself, so
  // the table's lines are read only for the other codes (see
  // screen_image.h).
  static char* AddCode(char* at, std::uint8_t code, const GlyphTable& glyphs) noexcept {
    if (IsPrintableAscii(code)) {
      *at = static_cast<char>(code);
      return at + 1;
    }
    return AddGlyph(at, glyphs[code]);
  }
  static std::size_t LengthOf(std::uint8_t code, const GlyphTable& glyphs) noexcept {
    return IsPrintableAscii(code) ? 1 : glyphs[code].length;
  }
  static bool IsPrintableAscii(std::uint8_t code) noexcept {
    return static_cast<std::uint8_t>(code - 0x20) < 0x5F;
  }

  char* At() const noexcept { return at_; }
  // Goes on at `at`: behind bytes written there directly, or back to a mark
  // to take back what was written since.
  void GoOnAt(char* at) noexcept { at_ = at; }

 private:
  char* at_;
};

// The digits AddNumber writes for `number`.
constexpr std::size_t DigitsOf(int number) noexcept {
  if (number >= 0 && number < 100) return number >= 10 ? 2 : 1;
  std::size_t digits = number < 0 ? 2 : 1;  // a minus sign and the last digit
  auto magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  for (; magnitude >= 10; magnitude /= 10) ++digits;
  return digits;
}

}  // namespace kk::term
