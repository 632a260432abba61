#include "base/cp437_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kk {
namespace {

// Converted while the program is compiled.
static_assert("Höhe"_cp437 == std::string_view("H\x94he"));

// The dialogue's texts against their bytes written out by hand.
TEST(Cp437Text, UmlautsAndTheBoxLineBecomeTheirCodes) {
  struct Case {
    std::string_view converted;
    std::string_view cp437;
  };
  const Case cases[] = {
      {"Datei <Ü>berschreiben oder <A>nhängen?"_cp437,
       "Datei <\x9A>"
       "berschreiben oder <A>nh\x84ngen?"},
      {"für"_cp437, "f\x81r"},
      {"│"_cp437, "\xB3"},
      {"ÄÖÜäöüß"_cp437, "\x8E\x99\x9A\x84\x94\x81\xE1"},
      {"plain ASCII ~"_cp437, "plain ASCII ~"},
      {""_cp437, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.converted, c.cp437);
}

// The UTF-8 of every code's glyph converts back to the code; code 0 shows as
// a blank and comes back as the blank.
TEST(Cp437Text, EveryGlyphConvertsBackToItsCode) {
  for (int code = 1; code < 256; ++code) {
    std::string utf8;
    AppendUtf8(utf8, Cp437Glyph(static_cast<std::uint8_t>(code)));
    const auto converted = ConvertToCp437<4>(utf8);
    EXPECT_TRUE(converted.complete) << code;
    EXPECT_EQ(converted.View(), std::string(1, static_cast<char>(code))) << code;
  }
  EXPECT_EQ(ConvertToCp437<1>(" ").View(), " ");
}

// What has no code (a character outside the code page, a broken sequence) is
// left out and marks the conversion, which fails the build of a literal.
TEST(Cp437Text, ACharacterWithoutACodeMarksTheConversion) {
  struct Case {
    std::string_view utf8;
    std::string_view kept;
  };
  const Case cases[] = {
      {"a€b", "ab"},
      {"\xC3", ""},                  // cut short
      {"x\xC3\xA4\xA4y", "x\x84y"},  // a continuation byte alone
      {"\xF0\x9F\x98\x80", ""},      // beyond the plane of the code page
  };
  for (const Case& c : cases) {
    const auto converted = ConvertToCp437<8>(c.utf8);
    EXPECT_FALSE(converted.complete) << c.utf8;
    EXPECT_EQ(converted.View(), c.kept) << c.utf8;
  }
}

}  // namespace
}  // namespace kk
