/*
 * Feeds scripted keys to a Keyboard on the screen model and checks the returned text together with
 * the cells and the cursor left behind. The tests go from editing a line, through prompts and the
 * field rules applied to a typed line, to single keys and upper-casing. An entry ends with Enter,
 * so a script has to contain it; once the script is used up, asking for another key throws
 * InputClosed. Row and column numbers start at 1, and many expected cursor columns follow from the
 * prompt's length plus the characters typed.
 */
#include "dialogue/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_end.h"
#include "keys/key_decoder.h"
#include "support/screen_text.h"
#include "support/scripted_keys.h"

namespace kk {
namespace {

using test::kBackspaceKey;
using test::kEnterKey;
using test::kEscKey;
using test::kLeftKey;
using test::kNoCharacterKey;
using test::ScreenDump;
using test::ScriptedKeySource;
using test::VisibleRow;

// --- EditLine: typing and editing -------------------------------------------

struct EditCase {
  const char* name;
  std::vector<test::KeyScript> keys;  // Enter is added at the end
  std::string line;
  std::string row;  // row 5 afterwards, the prompt "P: " included
  int column;       // the cursor's column afterwards, on row 5
};

class EditLineTyping : public ::testing::TestWithParam<EditCase> {};

// The prompt fills columns 1 to 3 of row 5, so typing starts in column 4, and "abc" leaves the
// cursor in column 7. The prompt must be on the screen before EditLine runs, because the entry
// begins wherever the cursor stands.
TEST_P(EditLineTyping, BuildsTheLineAndEchoesIt) {
  const EditCase& c = GetParam();
  TextScreen screen;
  ScriptedKeySource keys;
  for (const auto& piece : c.keys) keys.Add({piece});
  keys.Add({kEnterKey});
  Keyboard keyboard(screen, keys);
  screen.MoveCursor(5, 1);
  screen.WriteText("P: ");

  EXPECT_EQ(keyboard.EditLine(), c.line);

  EXPECT_EQ(VisibleRow(screen, 5), c.row);
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{5, c.column}));
  // Shows that the entry took the whole script and did not end before Enter.
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// VisibleRow leaves off blanks at the end, so an emptied line reads "P:" and only the cursor
// column 4 shows that the prompt's blank is still counted. In MoreBackspacesThanTyped the third
// Backspace finds nothing to remove and must not eat into the prompt, so "c" lands in column 4.
// Control codes take one cell each, the tab too: three codes move the cursor from 4 to 7.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, EditLineTyping,
    ::testing::Values(
        EditCase{"Plain", {"abc"}, "abc", "P: abc", 7}, EditCase{"EnterAtOnce", {}, "", "P:", 4},
        EditCase{"BackspaceRemovesLast", {"abc", kBackspaceKey, "d"}, "abd", "P: abd", 7},
        EditCase{"LeftArrowAsBackspace", {"abc", kLeftKey, "d"}, "abd", "P: abd", 7},
        EditCase{"BackspaceLeavesABlankCell", {"abc", kBackspaceKey}, "ab", "P: ab", 6},
        EditCase{"BackspaceOnEmptyKeepsPrompt", {kBackspaceKey, kLeftKey}, "", "P:", 4},
        EditCase{"MoreBackspacesThanTyped",
                 {"ab", kBackspaceKey, kBackspaceKey, kBackspaceKey, "c"},
                 "c",
                 "P: c",
                 5},
        EditCase{"EscClearsTheTypedText", {"abc", kEscKey, "x"}, "x", "P: x", 5},
        EditCase{"EscOnEmptyDoesNothing", {kEscKey, "y"}, "y", "P: y", 5},
        EditCase{"EscKeepsPrompt", {"abc", kEscKey}, "", "P:", 4},
        EditCase{"ControlCodesStored", {"\t\x01z"}, "\t\x01z", "P: \\x09\\x01z", 7},
        EditCase{"CodePageBytesStored", {"Gr\x94\xe1"}, "Gr\x94\xe1", "P: Gr\\x94\\xE1", 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A name given on the command line stands typed in the line: Enter takes it,
// Backspace and Esc edit it as typed keys.
TEST(EditLineTyped, StandsInTheLineAsIfTyped) {
  struct Case {
    std::vector<test::KeyScript> keys;  // Enter is added at the end
    std::string line;
    std::string row;
  };
  // In the second row three Backspaces take off "TXT" and leave "PUNKTE.", to which "DAT" is
  // added. In the third, Esc clears the preset name just as it clears typed text.
  const Case cases[] = {
      {{}, "PUNKTE.TXT", "P: PUNKTE.TXT"},
      {{kBackspaceKey, kBackspaceKey, kBackspaceKey, "DAT"}, "PUNKTE.DAT", "P: PUNKTE.DAT"},
      {{kEscKey, "A.TXT"}, "A.TXT", "P: A.TXT"},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    ScriptedKeySource keys;
    for (const auto& piece : c.keys) keys.Add({piece});
    keys.Add({kEnterKey});
    Keyboard keyboard(screen, keys);
    screen.MoveCursor(5, 1);
    EXPECT_EQ(keyboard.PromptLine("P: ", false, "PUNKTE.TXT"), c.line);
    EXPECT_EQ(VisibleRow(screen, 5), c.row);
    // Works because none of these rows ends in a blank: "P: PUNKTE.TXT" is 13 cells long, so the
    // cursor stands in column 14.
    EXPECT_EQ(screen.CursorPosition(), (CursorPos{5, static_cast<int>(c.row.size()) + 1}));
  }
  // No longer than a typed line can be.
  TextScreen screen;
  ScriptedKeySource keys;
  keys.Add({"x", kEnterKey});
  Keyboard keyboard(screen, keys);
  // The preset text is cut from 300 to 255 characters, which leaves the line full, so the typed
  // "x" is refused as well.
  EXPECT_EQ(keyboard.EditLine(std::string(300, 'n')), std::string(255, 'n'));
}

TEST(EditLineErasing, BlanksInTheCurrentColours) {
  TextScreen screen;
  ScriptedKeySource keys{"ab", kBackspaceKey, kEnterKey};
  Keyboard keyboard(screen, keys);
  // Colours other than the usual ones show that the erased cell is rewritten: column 2 must hold a
  // blank (32) in 14 on 1, not a cell in some default colour.
  screen.SetColours(14, 1);
  keyboard.EditLine();
  EXPECT_EQ(screen.Cell(1, 2), (ScreenCell{32, 14, 1}));
  EXPECT_EQ(screen.Cell(1, 1), (ScreenCell{'a', 14, 1}));
}

TEST(EditLineErasing, FromColumn1BlanksColumn80OfTheRowAbove) {
  TextScreen screen;
  ScriptedKeySource keys{"a", kBackspaceKey, "b", kEnterKey};
  Keyboard keyboard(screen, keys);
  screen.MoveCursor(5, 1);
  // 79 dots put the cursor in column 80. "a" fills that cell and moves the cursor to row 6, column
  // 1, so Backspace has to go back over the row border to blank it. "b" then takes the same cell,
  // and the cursor returns to row 6.
  screen.WriteTextUnfitted(std::string(79, '.'));

  EXPECT_EQ(keyboard.EditLine(), "b");

  EXPECT_EQ(screen.CharAt(5, 80), 'b');
  EXPECT_EQ(VisibleRow(screen, 6), "");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{6, 1}));
}

// The row-25 case: a character in the last cell waits; the next one scrolls.
struct BottomRowCase {
  const char* name;
  std::vector<test::KeyScript> keys;
  std::string line;
  bool scrolled;
  std::string tail24, tail25;  // the last two cells of rows 24 and 25 ...
  std::string head25;          // ... and the first of row 25
  // Column 0 on row 25 is how the cursor is reported while a character in the last cell waits and
  // the screen has not scrolled yet.
  CursorPos cursor;
};

class EditLineOnRow25 : public ::testing::TestWithParam<BottomRowCase> {};

TEST_P(EditLineOnRow25, ScrollsOnlyForTheCharacterAfterTheLastCell) {
  const BottomRowCase& c = GetParam();
  TextScreen screen;
  // Gives the rows distinct marks, so the mark found in row 1 afterwards tells whether the screen
  // moved up: mark 1 for no scroll, mark 2 for exactly one.
  test::MarkRows(screen);
  ScriptedKeySource keys;
  for (const auto& piece : c.keys) keys.Add({piece});
  keys.Add({kEnterKey});
  Keyboard keyboard(screen, keys);
  screen.MoveCursor(25, 1);
  // 78 dots and a colon fill 79 cells, so the first typed character goes into the very last cell
  // of the screen. The colon serves as a landmark next to it in the expected tails.
  screen.WriteTextUnfitted(std::string(78, '.') + ":");

  EXPECT_EQ(keyboard.EditLine(), c.line);

  EXPECT_EQ(VisibleRow(screen, 1), test::RowMark(c.scrolled ? 2 : 1)) << ScreenDump(screen);
  EXPECT_EQ(test::RowText(screen, 24).substr(78), c.tail24) << ScreenDump(screen);
  EXPECT_EQ(test::RowText(screen, 25).substr(78), c.tail25) << ScreenDump(screen);
  EXPECT_EQ(test::RowText(screen, 25).substr(0, 1), c.head25) << ScreenDump(screen);
  EXPECT_EQ(screen.CursorPosition(), c.cursor);
}

// With "ab", "a" fills column 80 of row 25 and waits; "b" scrolls by one row, so ":a" now ends row
// 24 and "b" stands in column 1 of row 25, the cursor in column 2. Erasing does not undo the
// scroll: after two Backspaces, or Esc on "abc", the cursor stands at row 24, column 80, and row 1
// still shows mark 2. If "a" is erased while it waits, nothing has scrolled and the cursor goes
// back to column 80 of row 25.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, EditLineOnRow25,
    ::testing::Values(
        BottomRowCase{"LastCellWaits", {"a"}, "a", false, "  ", ":a", ".", {25, 0}},
        BottomRowCase{"NextCharacterScrolls", {"ab"}, "ab", true, ":a", "  ", "b", {25, 2}},
        BottomRowCase{
            "BackspaceBlanksColumn1", {"ab", kBackspaceKey}, "a", true, ":a", "  ", " ", {25, 1}},
        BottomRowCase{"SecondBackspaceBlanksRow24",
                      {"ab", kBackspaceKey, kBackspaceKey},
                      "",
                      true,
                      ": ",
                      "  ",
                      " ",
                      {24, 80}},
        BottomRowCase{"RetypedAfterErasing",
                      {"ab", kBackspaceKey, kBackspaceKey, "c"},
                      "c",
                      true,
                      ":c",
                      "  ",
                      " ",
                      {25, 1}},
        BottomRowCase{
            "BackspaceWhileWaiting", {"a", kBackspaceKey}, "", false, "  ", ": ", ".", {25, 80}},
        BottomRowCase{
            "RetypedWhileWaiting", {"a", kBackspaceKey, "b"}, "b", false, "  ", ":b", ".", {25, 0}},
        BottomRowCase{"EscAfterScroll", {"abc", kEscKey}, "", true, ": ", "  ", " ", {24, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys a terminal sends for Up, Down, Right, Home, End, Insert, Delete
// and F-keys, as the decoder makes them.
std::vector<Key> DecodedKeys(std::string_view bytes) {
  KeyDecoder decoder;
  for (const char byte : bytes) decoder.Feed(static_cast<std::uint8_t>(byte));
  // The input is ended before the first key is taken, so the result is the decoder's final reading
  // of the whole sequence.
  decoder.EndOfInput();
  std::vector<Key> keys;
  while (const std::optional<Key> key = decoder.TakeKey()) keys.push_back(*key);
  return keys;
}

TEST(EditLineKeysWithoutCharacter, AreNeitherStoredNorShown) {
  const std::string_view sequences[] = {"\x1b[A",  "\x1b[B",   "\x1b[C",   "\x1b[H",
                                        "\x1b[F",  "\x1b[2~",  "\x1b[3~",  "\x1bOP",
                                        "\x1b[[A", "\x1b[15~", "\x1b[1;5C"};
  for (const std::string_view sequence : sequences) {
    const std::vector<Key> decoded = DecodedKeys(sequence);
    // The whole sequence must come out as one key. ASSERT is needed rather than EXPECT, because
    // decoded[0] below would be out of range for an empty result.
    ASSERT_EQ(decoded, std::vector<Key>{kNoCharacterKey}) << test::VisibleBytes(sequence);
    TextScreen screen;
    // The key is sent once in the middle of the name and once just before Enter. Neither may move
    // the cursor: six characters from column 4 end in column 10.
    ScriptedKeySource keys{"P5", decoded[0], ".TXT", decoded[0], kEnterKey};
    Keyboard keyboard(screen, keys);
    screen.MoveCursor(5, 1);
    screen.WriteText("P: ");

    EXPECT_EQ(keyboard.EditLine(), "P5.TXT") << test::VisibleBytes(sequence);

    EXPECT_EQ(VisibleRow(screen, 5), "P: P5.TXT");
    EXPECT_EQ(screen.CursorPosition(), (CursorPos{5, 10}));
  }
}

TEST(EditLineKeysWithoutCharacter, LeaveAFullLineAndTheLeftArrowAlone) {
  TextScreen screen;
  // The first key without a character meets a full line of 255 and must change nothing. The left
  // arrow then removes one "x", the next such key must not use up the freed place, and "!" fills
  // it.
  ScriptedKeySource keys{
      std::string(255, 'x'), kNoCharacterKey, kLeftKey, kNoCharacterKey, "!", kEnterKey};
  Keyboard keyboard(screen, keys);
  EXPECT_EQ(keyboard.EditLine(), std::string(254, 'x') + "!");
  EXPECT_EQ(VisibleRow(screen, 4), std::string(14, 'x') + "!");
}

TEST(EditLineLimit, The256thCharacterIsNeitherShownNorStored) {
  TextScreen screen;
  // "Y" and "Z" must not even be counted. If they were, Backspace would take off one of them
  // instead of the 255th "x", and "!" would not end up behind 254 of them.
  ScriptedKeySource keys{std::string(255, 'x'), "YZ", kBackspaceKey, "!", kEnterKey};
  Keyboard keyboard(screen, keys);

  const std::string line = keyboard.EditLine();

  EXPECT_EQ(line, std::string(254, 'x') + "!");
  // 255 cells from row 1, column 1: three full rows and 15 cells of row 4.
  EXPECT_EQ(VisibleRow(screen, 3), std::string(80, 'x'));
  EXPECT_EQ(VisibleRow(screen, 4), std::string(14, 'x') + "!");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{4, 16}));
}

// --- EditLine: the cursor during the entry -----------------------------------

// Notes whether the cursor is shown each time a key is asked for.
class WatchingKeys : public ScriptedKeySource {
 public:
  WatchingKeys(const TextScreen& screen, std::initializer_list<test::KeyScript> script)
      : ScriptedKeySource(script), screen_(screen) {}
  Key NextKey() override {
    // Noted before the key is fetched, because the call below throws when the script is used up.
    // The screen is held by reference and has to outlive this object.
    shown.push_back(screen_.CursorVisible());
    return ScriptedKeySource::NextKey();
  }
  std::vector<bool> shown;

 private:
  const TextScreen& screen_;
};

TEST(EditLineCursor, ShownWhileTypingAndRestoredAfter) {
  // Both starting states are needed: with false alone, an EditLine that simply hid the cursor at
  // the end would pass too.
  for (const bool before : {false, true}) {
    TextScreen screen;
    screen.SetCursorVisible(before);
    WatchingKeys keys(screen, {"ab", kEnterKey});
    Keyboard keyboard(screen, keys);
    keyboard.EditLine();
    // One entry for each key asked for: "a", "b" and Enter.
    EXPECT_EQ(keys.shown, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(screen.CursorVisible(), before);
  }
}

TEST(EditLineCursor, RestoredWhenTheInputCloses) {
  TextScreen screen;
  // The script has no Enter, so the third request throws out of the middle of the entry. The
  // cursor must be put back on that way out as well.
  ScriptedKeySource keys{"ab"};
  Keyboard keyboard(screen, keys);
  EXPECT_THROW(keyboard.EditLine(), InputClosed);
  EXPECT_FALSE(screen.CursorVisible());
}

// --- Prompted entries ----------------------------------------------------------

TEST(PromptText, WritesThePromptAndEndsTheLine) {
  TextScreen screen;
  ScriptedKeySource keys{"IN.TXT", kEnterKey};
  Keyboard keyboard(screen, keys);
  screen.MoveCursor(3, 1);

  // With true the line is ended after the entry, which moves the cursor to column 1 of the next
  // row.
  EXPECT_EQ(keyboard.PromptText("Dateiname eingeben: ", true), "IN.TXT");

  EXPECT_EQ(VisibleRow(screen, 3), "Dateiname eingeben: IN.TXT");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{4, 1}));
}

TEST(PromptText, LineEndOnRow25Scrolls) {
  TextScreen screen;
  test::MarkRows(screen);
  ScriptedKeySource keys{"X.KOR", kEnterKey};
  Keyboard keyboard(screen, keys);
  screen.MoveCursor(25, 1);

  EXPECT_EQ(keyboard.PromptText("neue Datei: ", true), "X.KOR");

  // There is no row below 25, so ending the line scrolls, and the finished entry is found one row
  // higher with an empty row beneath it.
  EXPECT_EQ(VisibleRow(screen, 24), "neue Datei: X.KOR");
  EXPECT_EQ(VisibleRow(screen, 25), "");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 1}));
}

TEST(PromptText, PromptIgnoresTheFitRule) {
  TextScreen screen;
  ScriptedKeySource keys{"n", kEnterKey};
  Keyboard keyboard(screen, keys);
  // Six cells are left from column 75 on, so "neue D" stays in row 2 and "atei: " runs on into row
  // 3. The typed "n" then stands in column 7 and the cursor in column 8.
  screen.MoveCursor(2, 75);

  keyboard.PromptText("neue Datei: ", false);

  EXPECT_EQ(VisibleRow(screen, 2), std::string(74, ' ') + "neue D");
  EXPECT_EQ(VisibleRow(screen, 3), "atei: n");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{3, 8}));
}

TEST(PromptText, TakesTheFirstFieldOfTheLine) {
  TextScreen screen;
  ScriptedKeySource keys{"  A.TXT , rest", kEnterKey};
  Keyboard keyboard(screen, keys);
  // The two leading blanks are dropped and the field ends at the comma, but the blank before the
  // comma belongs to it and stays.
  EXPECT_EQ(keyboard.PromptText("", false), "A.TXT ");
}

struct FieldCase {
  std::string line;
  std::string field;
};

TEST(TakeTextField, FollowsTheQuoteAndCommaRules) {
  // Only a quote that comes first after the leading blanks opens a quoted field. Inside it commas
  // and blanks are kept, and whatever follows the closing quote is dropped; without a closing
  // quote the field runs to the end of the line. The row with a null byte gives its length
  // explicitly, since a plain literal would end at that byte.
  const FieldCase cases[] = {
      {"  IN.TXT  ", "IN.TXT  "},
      {"A,B", "A"},
      {"\"A,B.TXT\",C", "A,B.TXT"},
      {"  \" spaced name \" tail", " spaced name "},
      {"\"unclosed, to the end ", "unclosed, to the end "},
      {"\"\"", ""},
      {"", ""},
      {" \t\n ", ""},
      {"\t\nNAME", "NAME"},
      {",after", ""},
      {"x\"y\",z", "x\"y\""},  // a quote inside an unquoted field is ordinary
      {std::string("a\0b,c", 5), std::string("a\0b", 3)},
      {"\r NAME", "\r NAME"},  // only space, tab and line feed count as blanks
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(TakeTextField(c.line), c.field) << test::VisibleBytes(c.line);
  }
}

TEST(PromptLine, ReturnsTheWholeLineAsTyped) {
  // These are lines that TakeTextField would shorten; PromptLine must leave their blanks, commas
  // and quotes in place.
  const std::string lines[] = {"  42abc", "7,9", "\"A\",B", " \t ", ""};
  for (const std::string& typed : lines) {
    TextScreen screen;
    ScriptedKeySource keys{typed, kEnterKey};
    Keyboard keyboard(screen, keys);
    EXPECT_EQ(keyboard.PromptLine("Spalte: ", false), typed) << test::VisibleBytes(typed);
  }
}

TEST(PromptLine, WithoutLineEndTheCursorStaysBehindTheText) {
  TextScreen screen;
  ScriptedKeySource keys{"12", kEnterKey};
  Keyboard keyboard(screen, keys);
  screen.MoveCursor(25, 1);
  keyboard.PromptLine("von Spalte: ", false);
  EXPECT_EQ(VisibleRow(screen, 25), "von Spalte: 12");
  // Nothing scrolls without the line end, even on row 25: the prompt takes 12 cells and "12" two
  // more, so the cursor stands in column 15.
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 15}));
}

// --- Single keys -----------------------------------------------------------------

TEST(ReadKey, ReturnsTheCharacterCodeWithoutEcho) {
  TextScreen screen;
  screen.MoveCursor(10, 10);
  ScriptedKeySource keys{kEscKey, kEnterKey, kLeftKey, kNoCharacterKey, "k\x81"};
  Keyboard keyboard(screen, keys);
  // The left arrow and a key without a character both give one null byte, not empty text. The
  // expected strings are built by count, because a literal "\0" would become an empty string.
  const std::string expected[] = {"\x1b", "\r",  std::string(1, '\0'), std::string(1, '\0'),
                                  "k",    "\x81"};
  for (const std::string& key : expected) {
    EXPECT_EQ(keyboard.ReadKey(), key) << test::VisibleBytes(key);
  }
  for (int row = 1; row <= TextScreen::kRows; ++row) EXPECT_EQ(VisibleRow(screen, row), "");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{10, 10}));
  EXPECT_FALSE(screen.CursorVisible());
  // The six keys are used up, so a seventh request finds the input closed.
  EXPECT_THROW(keyboard.ReadKey(), InputClosed);
}

// --- Upper-casing ------------------------------------------------------------------

TEST(UpperCase, MapsLettersAndTheSevenAccentedOnes) {
  EXPECT_EQ(UpperCase("abcxyz"), "ABCXYZ");
  EXPECT_EQ(UpperCase("k"), "K");
  // The two strings match position by position: 84 becomes 8e, 94 becomes 99, and so on.
  EXPECT_EQ(UpperCase("\x84\x94\x81\x82\xa4\x86\x87"), "\x8e\x99\x9a\x90\xa5\x8f\x80");
  // The literal is split because the digits of "09AZ" would otherwise be read as part of the
  // escape \xe1.
  EXPECT_EQ(UpperCase("\x9a\xe1"
                      "09AZ"),
            "\x9a\xe1"
            "09AZ");  // Ü, ß, digits
  // The explicit lengths keep the null byte in the text, and the letter behind it must still be
  // mapped.
  EXPECT_EQ(UpperCase(std::string("j\0n", 3)), std::string("J\0N", 3));
  EXPECT_EQ(UpperCase(""), "");
}

TEST(UpperCase, LeavesEveryOtherCodeAlone) {
  const std::string lower = "abcdefghijklmnopqrstuvwxyz\x84\x94\x81\x82\xa4\x86\x87";
  // The counter is an int because a char could never reach 256. The 33 mapped codes are skipped
  // and the other 223, the null byte among them, must come back unchanged.
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    if (lower.find(c) != std::string::npos) continue;
    EXPECT_EQ(UpperCase(std::string(1, c)), std::string(1, c)) << code;
  }
}

}  // namespace
}  // namespace kk
