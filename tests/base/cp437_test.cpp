/*
 * Checks the code page 437 mapping in both directions and the UTF-8 encoder and decoder, against
 * literals and by round trips.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/cp437_utf8.h"

namespace kk {
namespace {

using test::Cp437ToUtf8;

TEST(Cp437, GlyphsOfTheTextsTheDialogueUses) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
  };
  const Case cases[] = {
      {0xB3, "│"}, {0x9A, "Ü"}, {0x81, "ü"},      {0x84, "ä"}, {0x94, "ö"},
      {0xE1, "ß"}, {0x00, " "}, {0x09, "○"},      {0x0A, "◙"}, {0x0D, "♪"},
      {0x1B, "←"}, {0x7F, "⌂"}, {0xFF, "\u00A0"}, {'A', "A"},
  };
  for (const auto& c : cases) {
    // The count of 1 makes code 0 a one-byte string, not an empty one.
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
  }
}

TEST(Cp437, EveryCodeMapsBackToItself) {
  for (int code = 0; code < 256; ++code) {
    // Code 0 goes in as U+0000, because the blank it is displayed as can map back to one code
    // only, that of the space.
    const char32_t glyph = code == 0 ? U'\0' : Cp437Glyph(static_cast<std::uint8_t>(code));
    auto back = Cp437FromUnicode(glyph);
    // Ends the test before an empty optional is dereferenced.
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_FALSE(Cp437FromUnicode(U'€').has_value());
}

// Each length of the encoding at both of its ends, against bytes written out
// by hand, and read back by the decoder.
TEST(Utf8, EncodesEveryLengthAtItsEdgesAndDecodesBack) {
  struct Case {
    char32_t codePoint;
    std::string_view utf8;
  };
  // The explicit length keeps the zero byte, which would otherwise end the literal. At 0x80 the
  // second byte begins: its bits split into 00010 and 000000, giving C2 80.
  const Case cases[] = {
      {U'\0', std::string_view("\0", 1)},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.utf8) << std::hex << static_cast<std::uint32_t>(c.codePoint);
    std::size_t at = 0;
    EXPECT_EQ(DecodeUtf8(out, at), c.codePoint)
        << std::hex << static_cast<std::uint32_t>(c.codePoint);
    // Decoding moves `at` forward, so this shows that every byte was consumed.
    EXPECT_EQ(at, out.size()) << std::hex << static_cast<std::uint32_t>(c.codePoint);
  }
}

}  // namespace
}  // namespace kk
