/*
 * Checks the byte-level output helpers against slower spellings of the same bytes: AppendUtf8 of
 * the code page glyph for the glyph table and for AddGlyph, std::to_string for AddNumber. Written
 * results go into a small local buffer, and only the part the writer has advanced over is
 * compared.
 */
#include "screen/terminal_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"

namespace kk {
namespace {

using term::Bytes;

TEST(TerminalGlyphs, EveryCodeIsItsGlyphInUtf8) {
  for (int code = 0; code < 256; ++code) {
    std::string wanted;
    AppendUtf8(wanted, Cp437Glyph(static_cast<std::uint8_t>(code)));
    const term::GlyphBytes& glyph = term::Glyphs()[static_cast<std::size_t>(code)];
    EXPECT_EQ(std::string(glyph.bytes, glyph.length), wanted) << "code " << code;
  }
}

// Every code written as a glyph gives its UTF-8 bytes and nothing more.
TEST(TerminalGlyphs, EveryCodeIsWrittenAsItsGlyph) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    std::string wanted;
    AppendUtf8(wanted, Cp437Glyph(c));
    char room[8] = {};
    Bytes out(room);
    out.AddGlyph(c);
    EXPECT_EQ(std::string(room, static_cast<std::size_t>(out.At() - room)), wanted)
        << "code " << code;
  }
}

TEST(TerminalBytes, NumbersAreWrittenAsToString) {
  // The values sit on both sides of a change in digit count (9 and 10, 99 and 100, 999 and 1000)
  // and take in the smallest int, whose negation does not fit an int.
  for (const int number :
       {0,   1,   9,    10,     11, 25, 47,  80,  97,   99,         100,
        101, 999, 1000, 123456, -1, -9, -10, -99, -100, 2147483647, -2147483647 - 1}) {
    char room[term::kNumberRoom] = {};
    Bytes out(room);
    out.AddNumber(number);
    EXPECT_EQ(std::string(room, static_cast<std::size_t>(out.At() - room)), std::to_string(number));
  }
}

}  // namespace
}  // namespace kk
