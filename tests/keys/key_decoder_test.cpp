/*
 * Checks how a byte stream from a terminal becomes keys: UTF-8 text is mapped to code page 437,
 * control bytes and escape sequences to single keys. Tables of cases run through one helper that
 * feeds a fresh decoder burst by burst and collects its keys, and both the result and the
 * expectation are turned into text before they are compared. The split into bursts is part of the
 * input, since the pause after a burst settles whatever bytes are still held. The tests at the end
 * drive the decoder directly, to see when it holds bytes back and what the end of the input does
 * to them.
 */
#include "keys/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace kk {
namespace {

// Code 0 with the left-arrow flag off stands for input that gives no character, such as a broken
// byte or an arrow key other than Left.
Key K(int code) { return Key{static_cast<std::uint8_t>(code), false}; }
const Key kLeft = kLeftArrowKey;

// Feeds each burst of bytes, with a pause after it in which the escape
// timeout passes (as the reader does: only while bytes are held), and
// returns every key decoded.
std::vector<Key> Decode(const std::vector<std::string>& bursts, std::uint8_t lackingCode = 0) {
  // With the default of 0, a character missing from the code page looks the same as a broken byte;
  // only a non-zero code tells the two apart.
  KeyDecoder decoder(lackingCode);
  std::vector<Key> keys;
  for (const std::string& burst : bursts) {
    // The whole burst goes in before any key is taken, so the decoder has to queue several keys
    // and keep their order.
    for (char byte : burst) decoder.Feed(static_cast<std::uint8_t>(byte));
    // This makes a pause differ from no pause: "\x1b[D" in one burst is Left, while "\x1b" and
    // then "[D" gives 27, '[' and 'D'.
    if (decoder.AwaitingMore()) decoder.TimeOut();
    while (auto key = decoder.TakeKey()) keys.push_back(*key);
  }
  return keys;
}

// A left arrow shows as <Left> whatever its code, so comparisons made through this text don't
// check the code of such a key.
std::string Show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    out += key.leftArrow ? "<Left>" : "<" + std::to_string(key.code) + ">";
  }
  return out;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its suite.
struct DecodeCase {
  const char* name;
  std::vector<std::string> bursts;
  std::vector<Key> keys;
};

// Bytes as they would be typed in a C++ string, so that a failing case
// shows what was fed.
std::string Escaped(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 on could be negative and index
    // outside kHex. 0xC3 gives 12 and 3, written as \xC3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// What a failing case prints: its name, its bursts and the keys it expects.
void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name << ": bursts";
  for (const std::string& burst : c.bursts) *out << " \"" << Escaped(burst) << '"';
  *out << ", keys " << Show(c.keys);
}

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoding, TurnsBytesIntoKeys) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Show(Decode(c.bursts)), Show(c.keys));
}

// A character gives one key however many bytes it takes: the three bytes of U+20AC and the four of
// U+1F600 each end in a single K(0), and the x behind them is read normally.
INSTANTIATE_TEST_SUITE_P(
    Letters, KeyDecoding,
    ::testing::Values(DecodeCase{"Ascii", {"aZ0 ~"}, {K('a'), K('Z'), K('0'), K(' '), K('~')}},
                      DecodeCase{"Umlauts",
                                 {"\u00FC\u00DC\u00E4\u00C4\u00F6\u00D6\u00DF\u00E9"},
                                 {K(129), K(154), K(132), K(142), K(148), K(153), K(225), K(130)}},
                      DecodeCase{"BoxLineAndGraphicSymbol", {"\u2502\u263A"}, {K(0xB3), K(1)}},
                      DecodeCase{"NoBreakSpace", {"\u00A0"}, {K(255)}},
                      DecodeCase{
                          "MissingFromCodePage", {"\u20AC\U0001F600x"}, {K(0), K(0), K('x')}}),
    [](const auto& info) { return std::string(info.param.name); });

// A valid start that breaks off costs one key: E2 94 gives a single K(0), and the ESC that broke
// it still begins a sequence. Bytes that can't continue or start a character count one by one, so
// ED A0 80 gives three. 0x9B is a stray continuation byte here, not the start of a sequence, which
// leaves D a letter. Some literals are split because a hex escape would otherwise swallow the
// letter after it.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, KeyDecoding,
    ::testing::Values(DecodeCase{"LeadThenAscii",
                                 {"\xC3"
                                  "a"},
                                 {K(0), K('a')}},
                      DecodeCase{"LeadCutOffByPause", {"\xC3", "a"}, {K(0), K('a')}},
                      DecodeCase{"StrayContinuation",
                                 {"\x80"
                                  "b"},
                                 {K(0), K('b')}},
                      DecodeCase{"OverlongSlash", {"\xC0\xAF"}, {K(0), K(0)}},
                      DecodeCase{"Surrogate", {"\xED\xA0\x80"}, {K(0), K(0), K(0)}},
                      DecodeCase{"BeyondUnicode", {"\xF5\x80\x80\x80"}, {K(0), K(0), K(0), K(0)}},
                      DecodeCase{"LeadThenEsc", {"\xE2\x94\x1b[D"}, {K(0), kLeft}},
                      DecodeCase{"EightBitCsi",
                                 {"\x9B"
                                  "D"},
                                 {K(0), K('D')}}),
    [](const auto& info) { return std::string(info.param.name); });

// An LF directly after a CR belongs to the same Enter, but just one: CR LF LF gives two keys, and
// so does LF CR. The explicit length of 4 in the last case keeps the NUL byte in the string.
INSTANTIATE_TEST_SUITE_P(
    ControlKeys, KeyDecoding,
    ::testing::Values(
        DecodeCase{"BackspaceAs8", {"\x08"}, {K(8)}},
        DecodeCase{"DeleteByteAsBackspace", {"\x7f"}, {K(8)}},
        DecodeCase{"CarriageReturn", {"\r"}, {K(13)}},
        DecodeCase{"LineFeedAlone", {"a\nb"}, {K('a'), K(13), K('b')}},
        DecodeCase{"CrLfIsOneEnter", {"a\r\nb\r\n"}, {K('a'), K(13), K('b'), K(13)}},
        DecodeCase{"EmptyLfLines", {"\n\n"}, {K(13), K(13)}},
        DecodeCase{"EmptyCrLines", {"\r\r\n"}, {K(13), K(13)}},
        DecodeCase{"CrLfThenLf", {"\r\n\n"}, {K(13), K(13)}},
        DecodeCase{"LfCr", {"\n\r"}, {K(13), K(13)}},
        DecodeCase{"OtherControls", {std::string("\x01\t\x1a\x00", 4)}, {K(1), K(9), K(26), K(0)}}),
    [](const auto& info) { return std::string(info.param.name); });

// An ESC that starts no sequence is a key of its own, and the byte after it is decoded afresh. A
// pause after "\x1b[" gives back both bytes as keys, but once parameters have come, as in
// "\x1b[1;", the torso becomes one K(0). Forty digits must neither leak out as keys nor hide the
// final D.
INSTANTIATE_TEST_SUITE_P(
    Escape, KeyDecoding,
    ::testing::Values(
        DecodeCase{"LoneEsc", {"\x1b"}, {K(27)}},
        DecodeCase{"TwoLoneEscs", {"\x1b", "\x1b"}, {K(27), K(27)}},
        DecodeCase{"EscEscInOneBurst", {"\x1b\x1b"}, {K(27), K(27)}},
        DecodeCase{"EscThenLetter", {"\x1bx"}, {K(27), K('x')}},
        DecodeCase{"EscThenEnter", {"\x1b\r\n"}, {K(27), K(13)}},
        DecodeCase{"EscThenUmlaut", {"\x1b\u00FC"}, {K(27), K(129)}},
        DecodeCase{"EscThenBracketAfterPause", {"\x1b[", "x"}, {K(27), K('['), K('x')}},
        DecodeCase{"EscThenOAfterPause", {"\x1bO"}, {K(27), K('O')}},
        DecodeCase{"EscPauseThenSequenceBytes", {"\x1b", "[D"}, {K(27), K('['), K('D')}},
        DecodeCase{"SequenceCutShort", {"\x1b[1;", "5"}, {K(0), K('5')}},
        DecodeCase{"SequenceBrokenByControl", {"\x1b[1\x01"}, {K(0), K(1)}},
        DecodeCase{"OverlongSequence", {"\x1b[" + std::string(40, '1') + "Dz"}, {kLeft, K('z')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Left is recognised in both its forms and with parameters; the other sequences each give exactly
// one K(0), so none of their bytes can pass for typed text.
INSTANTIATE_TEST_SUITE_P(
    CursorAndFunctionKeys, KeyDecoding,
    ::testing::Values(
        DecodeCase{"LeftCsi", {"\x1b[D"}, {kLeft}}, DecodeCase{"LeftSs3", {"\x1bOD"}, {kLeft}},
        DecodeCase{"CtrlLeft", {"\x1b[1;5D"}, {kLeft}},
        DecodeCase{"OtherArrows", {"\x1b[A\x1b[B\x1b[C\x1bOA"}, {K(0), K(0), K(0), K(0)}},
        DecodeCase{"HomeEnd", {"\x1b[H\x1b[F\x1bOH\x1b[1~\x1b[4~"}, {K(0), K(0), K(0), K(0), K(0)}},
        DecodeCase{"InsertDelete", {"\x1b[2~\x1b[3~"}, {K(0), K(0)}},
        DecodeCase{"FunctionKeys", {"\x1bOP\x1b[11~\x1b[24~\x1b[1;2P"}, {K(0), K(0), K(0), K(0)}},
        // F1-F5 of the Linux console: one key each, no letter left over (an
        // "A" at the format menu would pick ASC).
        DecodeCase{
            "ConsoleFunctionKeys", {"\x1b[[A\x1b[[E", "\x1b[[", "A"}, {K(0), K(0), K(0), K('A')}},
        DecodeCase{
            "TypedAhead", {"ab\x1b[Dc\x1b[3~\r"}, {K('a'), K('b'), kLeft, K('c'), K(0), K(13)}}),
    [](const auto& info) { return std::string(info.param.name); });

// With a stand-in for characters that code page 437 lacks, only those
// become the stand-in; broken bytes stay keys without a character.
TEST(KeyDecoderStandIn, TakesThePlaceOfCharactersMissingFromTheCodePageOnly) {
  constexpr std::uint8_t kInvertedQuestionMark = 0xA8;
  EXPECT_EQ(Show(Decode({"\u20AC\U0001F600\u00FCx\u2502"}, kInvertedQuestionMark)),
            Show({K(0xA8), K(0xA8), K(129), K('x'), K(0xB3)}));
  EXPECT_EQ(Show(Decode({"\xC3"
                         "a\x80\xED\xA0\x80\x1b[A"},
                        kInvertedQuestionMark)),
            Show({K(0), K('a'), K(0), K(0), K(0), K(0), K(0)}));
}

// The answer concerns held bytes, not queued keys: after "a" a key is ready, yet nothing is
// awaited. A bare ESC does count as incomplete, since a sequence may still follow.
TEST(KeyDecoderWaiting, HoldsOnlyIncompleteSequences) {
  struct Case {
    const char* bytes;
    bool awaiting;
  };
  const Case cases[] = {{"a", false},       {"\x1b", true},      {"\x1b[", true},
                        {"\x1b[1;5", true}, {"\x1b[D", false},   {"\xC3", true},
                        {"\xE2\x94", true}, {"\xC3\xBC", false}, {"\x1bx", false}};
  for (const Case& c : cases) {
    KeyDecoder decoder;
    // The loop stops at the terminating zero, so a case in this table can't contain a NUL byte.
    for (const char* p = c.bytes; *p != 0; ++p) decoder.Feed(static_cast<std::uint8_t>(*p));
    EXPECT_EQ(decoder.AwaitingMore(), c.awaiting) << test::VisibleBytes(c.bytes);
  }
}

TEST(KeyDecoderWaiting, NoKeyUntilTheSequenceIsResolved) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.TakeKey().has_value());
  decoder.Feed(0x1B);
  EXPECT_FALSE(decoder.TakeKey().has_value());
  // The end of the input settles a held ESC just as a timeout would; otherwise the last key typed
  // would be lost.
  decoder.EndOfInput();
  EXPECT_EQ(decoder.TakeKey(), K(27));
  EXPECT_FALSE(decoder.AwaitingMore());
  EXPECT_FALSE(decoder.TakeKey().has_value());
}

}  // namespace
}  // namespace kk
