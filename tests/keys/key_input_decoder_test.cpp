/*
 * Feeds bytes to a KeyInputDecoder and compares the keys it hands back, for UTF-8 and UTF-16
 * input, byte order marks, escape sequences and the escape timeout. Expected and decoded keys both
 * go through Show, so a mismatch prints as two readable lists. The table cases run through
 * DecodePiped, which ends the input before it takes a key. The tests after the table drive the
 * decoder step by step to check it in the middle of the input.
 */
#include "keys/key_input_decoder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace kk {
namespace {

// Takes an int so that 'a' and 0xB3 both fit without a cast; only the low eight bits are kept.
Key K(int code) { return Key{static_cast<std::uint8_t>(code), false}; }

// Codes appear in decimal, so K('a') reads <97>. For the left arrow the code is left out of the
// text.
std::string Show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    out += key.leftArrow ? "<Left>" : "<" + std::to_string(key.code) + ">";
  }
  return out;
}

std::vector<Key> TakeAll(KeyInputDecoder& decoder) {
  std::vector<Key> keys;
  while (auto key = decoder.TakeKey()) keys.push_back(*key);
  return keys;
}

void FeedAll(KeyInputDecoder& decoder, const std::string& bytes) {
  // The cast turns "\xEF" into 239 also where char is signed.
  for (char byte : bytes) decoder.Feed(static_cast<std::uint8_t>(byte));
}

// Bytes fed in bursts with the escape timeout between them (as the reader
// does: only while bytes are held), then the end of the input, as piped
// keys arrive.
std::vector<Key> DecodePiped(const std::vector<std::string>& bursts) {
  KeyInputDecoder decoder;
  for (const std::string& burst : bursts) {
    FeedAll(decoder, burst);
    if (decoder.AwaitingMore()) decoder.TimeOut();
  }
  // Ending the input comes before taking the keys, so that a mark cut short, such as a lone EF BB,
  // has been settled and appears as K(0).
  decoder.EndOfInput();
  return TakeAll(decoder);
}

// Takes numbers because UTF-16 text is full of zero bytes, at which a std::string made from a
// plain literal would end.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int byte : bytes) out.push_back(static_cast<char>(byte));
  return out;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DecodeCase {
  const char* name;
  std::vector<std::string> bursts;
  std::vector<Key> keys;
};

// What a failing case prints: its name, its bursts and the keys it expects.
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name << ": bursts";
  for (const std::string& burst : c.bursts) *out << " \"" << test::VisibleBytes(burst) << '"';
  *out << ", keys " << Show(c.keys);
}

class PipedKeyFiles : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PipedKeyFiles, ReadAsTheTextTheirMarkSays) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Show(DecodePiped(c.bursts)), Show(c.keys));
}

// Literals such as "\xBF" "a" are split because the hex escape would otherwise swallow the a. In
// Utf16PairIsOneCharacter the bytes 3D D8 00 DE are the units D83D and DE00, a surrogate pair,
// hence a single K(0); in Utf16LoneHalves the units come in the wrong order and give one K(0)
// each.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMarks, PipedKeyFiles,
    ::testing::Values(
        DecodeCase{"NoMark", {"a\x1b[D\r\n"}, {K('a'), kLeftArrowKey, K(13)}},
        DecodeCase{"Utf8MarkIsNoKey", {"\xEF\xBB\xBF\u00FCa\r\n"}, {K(129), K('a'), K(13)}},
        DecodeCase{"Utf8MarkInPiecesIsNoKey",
                   {"\xEF", "\xBB",
                    "\xBF"
                    "a"},
                   {K('a')}},
        DecodeCase{"Utf8MarkLaterIsACharacter", {"a\xEF\xBB\xBF"}, {K('a'), K(0)}},
        DecodeCase{"SecondMarkIsACharacter", {"\xEF\xBB\xBF\xEF\xBB\xBF"}, {K(0)}},
        DecodeCase{"Utf8MarkCutShort", {"\xEF\xBB"}, {K(0)}},
        DecodeCase{"Utf8MarkBrokenOff",
                   {"\xEF\xBB"
                    "a"},
                   {K(0), K('a')}},
        DecodeCase{"Utf16LittleEndian",
                   {Bytes({0xFF, 0xFE, 'a', 0, 0xFC, 0, 0x0D, 0, 0x0A, 0, 0x1B, 0})},
                   {K('a'), K(129), K(13), K(27)}},
        DecodeCase{"Utf16BigEndian",
                   {Bytes({0xFE, 0xFF, 0, 'a', 0x25, 0x02, 0, 0x0A})},
                   {K('a'), K(0xB3), K(13)}},
        DecodeCase{"Utf16EscapeSequence",
                   {Bytes({0xFF, 0xFE, 0x1B, 0, '[', 0, 'D', 0, 0x1B, 0}), Bytes({'[', 0})},
                   {kLeftArrowKey, K(27), K('[')}},
        DecodeCase{"Utf16UnitSplitByAPause",
                   {Bytes({0xFF, 0xFE, 'a'}), Bytes({0, 'b', 0})},
                   {K('a'), K('b')}},
        DecodeCase{"Utf16PairIsOneCharacter",
                   {Bytes({0xFF, 0xFE, 0x3D, 0xD8}), Bytes({0x00, 0xDE, 'x', 0})},
                   {K(0), K('x')}},
        DecodeCase{"Utf16LoneHalves",
                   {Bytes({0xFF, 0xFE, 0x00, 0xDE, 0x3D, 0xD8, 'x', 0})},
                   {K(0), K(0), K('x')}},
        DecodeCase{"Utf16LoneHalfAfterEsc",
                   {Bytes({0xFF, 0xFE, 0x1B, 0, 0x00, 0xDE, 'x', 0})},
                   {K(27), K(0), K('x')}},
        DecodeCase{"Utf16OddLastByte", {Bytes({0xFF, 0xFE, 'a', 0, 'b'})}, {K('a'), K(0)}},
        DecodeCase{"Utf16FirstHalfLast", {Bytes({0xFF, 0xFE, 0x1B, 0, 0x3D, 0xD8})}, {K(27), K(0)}},
        DecodeCase{"Utf16MarkLaterIsNoSwitch", {Bytes({'a', 0xFF, 0xFE})}, {K('a'), K(0), K(0)}},
        DecodeCase{"LoneFirstByteOfAMark", {Bytes({0xFF, 'a'})}, {K(0), K('a')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyInputDecoderWaiting, HalfAMarkOrAUnitWaitsWithoutTheTimeout) {
  KeyInputDecoder decoder;
  decoder.Feed(0xEF);
  EXPECT_FALSE(decoder.AwaitingMore());
  // A timeout during half a mark must change nothing: BB BF still completes the mark, and only the
  // ESC after it becomes a key.
  decoder.TimeOut();
  FeedAll(decoder, "\xBB\xBF\x1B");
  EXPECT_TRUE(decoder.AwaitingMore());
  decoder.TimeOut();
  EXPECT_EQ(Show(TakeAll(decoder)), Show({K(27)}));

  KeyInputDecoder utf16;
  FeedAll(utf16, Bytes({0xFF, 0xFE, 'a'}));
  EXPECT_FALSE(utf16.AwaitingMore());
  EXPECT_TRUE(TakeAll(utf16).empty());
}

// Keys dropped while half a UTF-16 unit is in: the bytes after it are
// still read in pairs, as they were written.
TEST(KeyInputDecoderDropping, KeepsUtf16InStep) {
  KeyInputDecoder decoder;
  FeedAll(decoder, Bytes({0xFF, 0xFE, 'a', 0, 'b'}));
  // The a is complete and is dropped, but the first byte of b is kept. Were it lost, the next
  // bytes would pair as 0 and 'c', giving 0x6300 in place of b and c.
  decoder.DropKeys();
  FeedAll(decoder, Bytes({0, 'c', 0}));
  decoder.EndOfInput();
  EXPECT_EQ(Show(TakeAll(decoder)), Show({K('b'), K('c')}));
}

// The constructor's argument replaces the 0 expected elsewhere for a character without a code.
// U+0141 is one unit and D83D DE00 a pair, so the eight bytes give two keys.
TEST(KeyInputDecoderStandIn, TypesTheLackingCodeInUtf16Too) {
  KeyInputDecoder decoder(0xA8);
  FeedAll(decoder, Bytes({0xFE, 0xFF, 0x01, 0x41, 0xD8, 0x3D, 0xDE, 0x00}));
  decoder.EndOfInput();
  EXPECT_EQ(Show(TakeAll(decoder)), Show({K(0xA8), K(0xA8)}));
}

}  // namespace
}  // namespace kk
