/*
 * Checks the conversions between UTF-8 and UTF-16, the joining of surrogate halves that arrive one
 * at a time, and the code page 437 code of a typed character. Valid text has to survive both
 * directions, while malformed input turns into U+FFFD. One test sends name bytes through the disk
 * name functions as well, so the code page table and both conversions must agree.
 */
#include "platform/windows/windows_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_names.h"

namespace kk {
namespace {

// Both fields hold the same text. Only valid text fits here, because malformed input does not come
// back as it was.
struct TextCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf16Conversion : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf16Conversion, GoesBothWays) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
  EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
}

// U+1F600 takes four bytes in UTF-8 and the two units D83D DE00 in UTF-16; U+10FFFF is DBFF DFFF.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Conversion,
    ::testing::Values(TextCase{"Empty", "", u""}, TextCase{"Ascii", "IN.TXT", u"IN.TXT"},
                      TextCase{"Umlauts", "M\u00DCLLER.\u00E4\u00F6", u"M\u00DCLLER.\u00E4\u00F6"},
                      TextCase{"BoxLineAndHouse", "\u2502\u2302", u"\u2502\u2302"},
                      TextCase{"BeyondTheBasicPlane", "a\U0001F600b", u"a\U0001F600b"},
                      TextCase{"HighestCodePoint", "\U0010FFFF", u"\U0010FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sequence cut off at the end gives one replacement. C0 can start no valid sequence and AF is a
// stray continuation byte, so they give two. In ED A0 80 each of the three bytes is replaced.
TEST(Utf16Conversion, InvalidUtf8BecomesTheReplacementCharacter) {
  EXPECT_EQ(Utf16FromUtf8("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"
                          "b"),
            u"\uFFFD\uFFFD"
            "b");
  EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
}

// In high, high, low only the first unit is unpaired; the other two still join to U+1F600.
TEST(Utf16Conversion, UnpairedSurrogateBecomesTheReplacementCharacter) {
  const char16_t high = 0xD83D;
  const char16_t low = 0xDE00;
  EXPECT_EQ(Utf8FromUtf16(std::u16string{high}), "\uFFFD");
  EXPECT_EQ(Utf8FromUtf16(std::u16string{low, u'x'}), "\uFFFDx");
  EXPECT_EQ(Utf8FromUtf16(std::u16string{high, high, low}), "\uFFFD\U0001F600");
}

// Every code page 437 byte a name can hold reaches the system and comes back
// from a listing as the same byte, through UTF-8 and UTF-16.
TEST(Utf16Conversion, EveryCodePageNameByteSurvivesTheWayToTheSystemAndBack) {
  // Starts at 1 because a name cannot hold a zero byte. Each code becomes one UTF-16 unit, so code
  // c is found at index c - 1 below.
  std::string all;
  for (int code = 1; code < 256; ++code) all.push_back(static_cast<char>(code));
  const std::u16string onDisk = Utf16FromUtf8(DiskNameFromCp437(all));
  EXPECT_EQ(onDisk.substr(0, 3), u"\u0001\u0002\u0003");
  EXPECT_EQ(onDisk[0x9A - 1], u'\u00DC');  // Ü
  EXPECT_EQ(onDisk[0xB3 - 1], u'\u2502');  // the box line
  EXPECT_EQ(Cp437FromDiskName(Utf8FromUtf16(onDisk)), all);
}

// nullopt means that a first half is held back until the next call.
TEST(Utf16Joiner, JoinsTheTwoHalvesOfACharacter) {
  Utf16Joiner joiner;
  EXPECT_EQ(joiner.Feed(0xD83D), std::nullopt);
  EXPECT_EQ(joiner.Feed(0xDE00), U'\U0001F600');
  EXPECT_EQ(joiner.Feed(u'a'), U'a');
}

// A call returns at most one character. A second first half reports the lost one as U+FFFD and
// waits itself, as the following DE00 shows. Before "b" the waiting half vanishes without a
// replacement, so that the typed letter is not delayed.
TEST(Utf16Joiner, AHalfWithoutItsPartnerIsTheReplacementCharacter) {
  Utf16Joiner joiner;
  EXPECT_EQ(joiner.Feed(0xDE00), U'\uFFFD');  // a second half alone
  EXPECT_EQ(joiner.Feed(0xD83D), std::nullopt);
  EXPECT_EQ(joiner.Feed(0xD83D), U'\uFFFD');  // the first one lost its partner
  EXPECT_EQ(joiner.Feed(0xDE00), U'\U0001F600');
  EXPECT_EQ(joiner.Feed(0xD83D), std::nullopt);
  EXPECT_EQ(joiner.Feed(u'b'), U'b');  // the waiting half is dropped
  EXPECT_EQ(joiner.Feed(0xDE00), U'\uFFFD');
}

// Tab keeps its control code 9, while a symbol such as U+263A gets the code whose picture it is.
// U+FFFD has no code either, so an unpaired half ends up as 0xA8.
TEST(Cp437KeyCode, TypedCharactersGetTheirCodePageCode) {
  EXPECT_EQ(Cp437KeyCode(U'a'), 'a');
  EXPECT_EQ(Cp437KeyCode(U'\t'), 9);
  EXPECT_EQ(Cp437KeyCode(U'\u00FC'), 129);   // ü
  EXPECT_EQ(Cp437KeyCode(U'\u00DC'), 154);   // Ü
  EXPECT_EQ(Cp437KeyCode(U'\u00DF'), 225);   // ß
  EXPECT_EQ(Cp437KeyCode(U'\u00A0'), 255);   // no-break space
  EXPECT_EQ(Cp437KeyCode(U'\u263A'), 1);     // the symbol of code 1
  EXPECT_EQ(Cp437KeyCode(U'\u20AC'), 0xA8);  // €: none, "¿"
  EXPECT_EQ(Cp437KeyCode(U'\U0001F600'), 0xA8);
  EXPECT_EQ(Cp437KeyCode(U'\uFFFD'), 0xA8);
}

}  // namespace
}  // namespace kk
