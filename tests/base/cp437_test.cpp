#include "base/cp437.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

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
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
  }
}

TEST(Cp437, EveryCodeMapsBackToItself) {
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = code == 0 ? U'\0' : Cp437Glyph(static_cast<std::uint8_t>(code));
    auto back = Cp437FromUnicode(glyph);
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_FALSE(Cp437FromUnicode(U'€').has_value());
}

}  // namespace
}  // namespace kk
