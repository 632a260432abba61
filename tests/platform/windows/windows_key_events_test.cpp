/*
 * Feeds hand-built console key events to a ConsoleKeyTranslator and compares the keys it queues
 * with an expected string. Down and Up build the events, Translate runs a whole sequence through
 * one translator, and Show writes the resulting queue as text such as "<97><Left>". The suites
 * share one parameterized test and differ only in their tables of sequences. Since a sequence
 * keeps its translator, a case can cover state that spans several events, such as the two halves
 * of a surrogate pair.
 */
#include "platform/windows/windows_key_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kk {
namespace {

using namespace vk;

constexpr std::uint16_t kShift = 0x10;
constexpr std::uint16_t kControl = 0x11;
constexpr std::uint16_t kCapsLock = 0x14;
constexpr std::uint16_t kDeadCircumflex = 0xDC;  // "^" on a German keyboard
constexpr std::uint16_t kVolumeMute = 0xAD;
constexpr std::uint16_t kLetterA = 'A';
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kBack = 0x08;
constexpr std::uint16_t kF12 = 0x7B;
// Windows reports AltGr as right Alt together with left Ctrl, so a character typed with this state
// must not be taken for a Ctrl combination: u'@' with it has to give 64.
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;

// With the defaults this is a single press that carries no character and no modifier, which is how
// Down(kF1) stands for a key that types no text.
ConsoleKeyEvent Down(std::uint16_t key, char16_t character = 0, std::uint32_t state = 0,
                     std::uint16_t repeat = 1) {
  return ConsoleKeyEvent{true, repeat, key, character, state};
}

// The tables expect no key from a release, with one exception: a released Alt that carries a
// character, as at the end of an Alt number entry.
ConsoleKeyEvent Up(std::uint16_t key, char16_t character = 0, std::uint32_t state = 0) {
  return ConsoleKeyEvent{false, 1, key, character, state};
}

// A left arrow shows as <Left> whatever its code, so its code goes unchecked. Other keys without a
// character appear as <0>, and an empty queue gives "", the way a case states that nothing was
// typed.
std::string Show(const std::deque<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    out += key.leftArrow ? "<Left>" : "<" + std::to_string(key.code) + ">";
  }
  return out;
}

// One translator sees all events in order, so what it remembers from one event reaches the next. A
// new one for each call keeps the cases independent of each other.
std::string Translate(const std::vector<ConsoleKeyEvent>& events) {
  ConsoleKeyTranslator translator;
  std::deque<Key> keys;
  for (const ConsoleKeyEvent& event : events) translator.Translate(event, keys);
  return Show(keys);
}

// The name becomes the end of the test's name, so it must be unique within its suite and consist
// of letters and digits. The expected keys are in the notation of Show.
struct EventCase {
  const char* name;
  std::vector<ConsoleKeyEvent> events;
  const char* keys;
};

class ConsoleKeyTranslation : public ::testing::TestWithParam<EventCase> {};

TEST_P(ConsoleKeyTranslation, TypesTheKeysALinuxTerminalWould) {
  const EventCase& c = GetParam();
  EXPECT_EQ(Translate(c.events), c.keys);
}

// Expected numbers are code page 437 codes: U+00FC is 129 and U+00DC is 154. The euro sign has no
// code there and becomes 168. The emoji arrives as two events, D83D and DE00, and must give a
// single 168, not one for each half. A repeat count of 3 queues the key three times, and a count
// of 0 still queues it once.
INSTANTIATE_TEST_SUITE_P(
    Characters, ConsoleKeyTranslation,
    ::testing::Values(
        EventCase{"LetterPressAndRelease", {Down(kLetterA, u'a'), Up(kLetterA, u'a')}, "<97>"},
        EventCase{"ShiftedLetter",
                  {Down(kShift), Down(kLetterA, u'A'), Up(kLetterA, u'A'), Up(kShift)},
                  "<65>"},
        EventCase{"Umlauts", {Down(0xBA, u'\u00FC'), Down(0xBA, u'\u00DC')}, "<129><154>"},
        EventCase{"MissingFromTheCodePage", {Down(0x45, u'\u20AC', kAltGr)}, "<168>"},
        EventCase{"AltGrCharacter", {Down(kControl, 0, kAltGr), Down(0x51, u'@', kAltGr)}, "<64>"},
        EventCase{"BothHalvesOfAnEmoji", {Down(0, 0xD83D), Down(0, 0xDE00)}, "<168>"},
        EventCase{"CtrlLetterIsItsControlCode", {Down(kLetterA, 1, kLeftCtrlPressed)}, "<1>"},
        EventCase{"HeldKeyRepeats", {Down(kLetterA, u'x', 0, 3)}, "<120><120><120>"},
        EventCase{"NoRepeatCountIsOnce", {Down(kLetterA, u'y', 0, 0)}, "<121>"}),
    [](const auto& info) { return std::string(info.param.name); });

// For Enter, Backspace and Esc the virtual key decides, not the character: Ctrl+Enter brings 10
// and Ctrl+Backspace 127, yet 13 and 8 are expected, and Esc gives 27 even with character 0. Left
// counts as the arrow with or without the enhanced flag.
INSTANTIATE_TEST_SUITE_P(
    EditingKeys, ConsoleKeyTranslation,
    ::testing::Values(
        EventCase{"Enter", {Down(kReturn, u'\r')}, "<13>"},
        EventCase{"KeypadEnter", {Down(kReturn, u'\r', kEnhancedKey)}, "<13>"},
        EventCase{"CtrlEnterIsEnter", {Down(kReturn, u'\n', kLeftCtrlPressed)}, "<13>"},
        EventCase{"Backspace", {Down(kBack, u'\b')}, "<8>"},
        EventCase{"CtrlBackspaceIsBackspace", {Down(kBack, u'\x7F', kLeftCtrlPressed)}, "<8>"},
        EventCase{"Esc", {Down(kEscape, u'\x1B')}, "<27>"},
        EventCase{"EscWithoutItsCharacter", {Down(kEscape, 0)}, "<27>"},
        EventCase{"Tab", {Down(0x09, u'\t')}, "<9>"},
        EventCase{"LeftArrow", {Down(kLeft, 0, kEnhancedKey)}, "<Left>"},
        EventCase{"AltLeftArrow", {Down(kLeft, 0, kEnhancedKey | kLeftAltPressed)}, "<Left>"},
        EventCase{"KeypadLeftWithoutNumLock", {Down(kLeft)}, "<Left>"},
        EventCase{"HeldLeftArrowRepeats", {Down(kLeft, 0, kEnhancedKey, 2)}, "<Left><Left>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A press without a character still queues a key of code 0 if it is a cursor, editing or function
// key, so ten presses give ten <0>. Modifiers, locks, media keys and dead keys queue nothing.
// After the dead circumflex, the next press already carries the finished U+00EA, which is code
// 136.
INSTANTIATE_TEST_SUITE_P(
    KeysWithoutCharacter, ConsoleKeyTranslation,
    ::testing::Values(EventCase{"CursorAndEditingKeys",
                                {Down(kRight, 0, kEnhancedKey), Down(kUp, 0, kEnhancedKey),
                                 Down(kDown, 0, kEnhancedKey), Down(kHome, 0, kEnhancedKey),
                                 Down(kEnd, 0, kEnhancedKey), Down(kPageUp, 0, kEnhancedKey),
                                 Down(kPageDown, 0, kEnhancedKey), Down(kInsert, 0, kEnhancedKey),
                                 Down(kDelete, 0, kEnhancedKey), Down(kClear)},
                                "<0><0><0><0><0><0><0><0><0><0>"},
                      EventCase{"FunctionKeys", {Down(kF1), Down(kF12), Down(kF24)}, "<0><0><0>"},
                      EventCase{"ReleasesTypeNothing",
                                {Up(kRight, 0, kEnhancedKey), Up(kF1), Up(kLeft, 0, kEnhancedKey)},
                                ""},
                      EventCase{"ModifiersAndLocksTypeNothing",
                                {Down(kShift), Down(kControl, 0, kLeftCtrlPressed),
                                 Down(kMenu, 0, kLeftAltPressed), Down(kCapsLock), Up(kMenu)},
                                ""},
                      EventCase{"DeadKeyTypesNothingUntilItsCharacter",
                                {Down(kDeadCircumflex), Up(kDeadCircumflex), Down(0x45, u'\u00EA')},
                                "<136>"},
                      EventCase{"MediaKeyTypesNothing", {Down(kVolumeMute)}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Alt held, digits on the keypad, Alt released: the character comes with the
// release; the digits, with Num Lock on or off, type nothing of their own.
INSTANTIATE_TEST_SUITE_P(
    AltNumberEntry, ConsoleKeyTranslation,
    ::testing::Values(
        EventCase{"NumLockOn",
                  {Down(kMenu, 0, kLeftAltPressed), Down(kNumpad0 + 1, 0, kLeftAltPressed),
                   Up(kNumpad0 + 1, 0, kLeftAltPressed), Down(kNumpad0 + 2, 0, kLeftAltPressed),
                   Down(kNumpad9, 0, kLeftAltPressed), Up(kMenu, u'\u00FC')},
                  "<129>"},
        EventCase{"NumLockOff",
                  {Down(kMenu, 0, kLeftAltPressed), Down(kEnd, 0, kLeftAltPressed),
                   Down(kDown, 0, kLeftAltPressed), Down(kClear, 0, kLeftAltPressed),
                   Down(kInsert, 0, kLeftAltPressed), Up(kMenu, u'\u00DC')},
                  "<154>"},
        EventCase{"AltWithTheGreyCursorKeysStillMoves",
                  {Down(kEnd, 0, kLeftAltPressed | kEnhancedKey)},
                  "<0>"},
        EventCase{"AltFunctionKeyIsAKey", {Down(kF1, 0, kLeftAltPressed)}, "<0>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kk
