#pragma once
// The byte level of the terminal render: the UTF-8 glyph of every code, and a
// writer that puts bytes into room made beforehand, without a check or a
// regrowth per byte.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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

// The glyphs of all 256 codes, built once.
inline const GlyphTable& Glyphs() {
  static const GlyphTable table = [] {
    GlyphTable glyphs{};
    for (int code = 0; code < 256; ++code) {
      std::string utf8;
      AppendUtf8(utf8, Cp437Glyph(static_cast<std::uint8_t>(code)));
      GlyphBytes& glyph = glyphs[static_cast<std::size_t>(code)];
      utf8.copy(glyph.bytes, sizeof glyph.bytes);
      glyph.length = static_cast<std::uint8_t>(utf8.size());
    }
    return glyphs;
  }();
  return table;
}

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
  // Needs room for four bytes, whatever the glyph's length.
  void Add(const GlyphBytes& glyph) noexcept { at_ = AddGlyph(at_, glyph); }
  // The same at a pointer of the caller's, which a loop keeps in a register.
  static char* AddGlyph(char* at, const GlyphBytes& glyph) noexcept {
    std::memcpy(at, glyph.bytes, sizeof glyph.bytes);
    return at + glyph.length;
  }

  char* At() const noexcept { return at_; }
  // Goes on at `at`: behind bytes written there directly, or back to a mark
  // to take back what was written since.
  void GoOnAt(char* at) noexcept { at_ = at; }

 private:
  char* at_;
};

// The digits AddNumber writes for `number`.
inline std::size_t DigitsOf(int number) noexcept {
  std::size_t digits = number < 0 ? 2 : 1;  // a minus sign and the last digit
  auto magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  for (; magnitude >= 10; magnitude /= 10) ++digits;
  return digits;
}

}  // namespace kk::term
