// One whole run in-process, with every screen the user answers checked cell
// by cell: the expected rows are written as the glyphs a user reads (UTF-8),
// so a wrong byte in any text of the dialogue shows up here.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"
#include "dialogue/dialogue_fixture.h"
#include "dialogue/main_flow.h"
#include "support/screen_text.h"

namespace kk {
namespace {

using test::BackgroundRow;
using test::DialogueFixture;
using test::ForegroundRow;
using test::GlyphRow;
using test::Runs;

using Screen = std::array<std::string, 26>;  // [1] to [25]; [0] unused

// Index 0 stays empty and each row is stored under its own number, so a default Screen{} stands
// for 25 blank rows in a comparison.
Screen TakeScreen(const TextScreen& screen) {
  Screen rows;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    rows[static_cast<std::size_t>(row)] = GlyphRow(screen, row);
  return rows;
}

// Each row as its 80 foreground digits, a "/" and its 80 background digits.
Screen TakeColours(const TextScreen& screen) {
  Screen rows;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    rows[static_cast<std::size_t>(row)] =
        ForegroundRow(screen, row) + "/" + BackgroundRow(screen, row);
  }
  return rows;
}

// Plays back typed keys and notes the screen each time the run waits for one.
class KeysWithScreens : public KeySource {
 public:
  explicit KeysWithScreens(const TextScreen& screen) : screen_(screen) {}

  // Appends keys; returns the number of the first of them.
  std::size_t Type(std::string_view bytes) {
    // Taken before the append, so it is the position of the first new byte: "PUNKTE.TXT\r" fills 0
    // to 10, and the format key typed next gets number 11.
    const std::size_t first = keys_.size();
    keys_.append(bytes);
    return first;
  }
  Key NextKey() override {
    // A run that asks for more keys than were typed gets an exception instead of waiting forever.
    // No snapshot is taken for that request, so both lists stay in step with the key numbers.
    if (next_ == keys_.size()) throw InputClosed{};
    shown_.push_back(TakeScreen(screen_));
    colours_.push_back(TakeColours(screen_));
    return Key{static_cast<std::uint8_t>(keys_[next_++]), false};
  }
  // The screen while the run waited for key number `key`.
  const Screen& Before(std::size_t key) const { return shown_.at(key); }
  // at() throws when the run never waited for that key, so a run that stops early fails the test
  // instead of reading past the list.
  const Screen& ColoursBefore(std::size_t key) const { return colours_.at(key); }
  std::size_t KeysLeft() const { return keys_.size() - next_; }

 private:
  const TextScreen& screen_;
  std::string keys_;
  std::size_t next_ = 0;
  std::vector<Screen> shown_;
  std::vector<Screen> colours_;
};

void ExpectScreen(const Screen& shown, const Screen& expected, std::string_view where) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    EXPECT_EQ(shown[static_cast<std::size_t>(row)], expected[static_cast<std::size_t>(row)])
        << where << ", row " << row;
  }
}

// Foreground runs, "/", background runs of one row.
std::string Colours(std::initializer_list<std::pair<char, int>> foregrounds,
                    std::initializer_list<std::pair<char, int>> backgrounds) {
  return Runs(foregrounds) + "/" + Runs(backgrounds);
}

// Point number 1-10, easting 11-23, northing 25-36, height 37-45.
constexpr std::string_view kInput =
    "1001      4512345.678   5412345.67  123.4\r\n"
    "P17       -52.5         0           -0.0004\r\n";
// The fields are right-aligned and end at columns 12, 30, 45 and 56. -0.0004 rounds to zero at
// three decimals but keeps its sign, hence -0.000.
constexpr std::string_view kKorOutput =
    "        1001       4512345.678    5412345.670    123.400\r\n"
    "         P17           -52.500          0.000     -0.000\r\n";

// Ten cells, eight times over: a mark in each even column, with │ at every tenth. In a row with
// text, a mark shows only where the text leaves its cell blank.
const std::string kMarksOnly =
    " | | | | │ | | | | │ | | | | │ | | | | │ | | | | │ | | | | │ | | | | │ | | | | │";

Screen PreviewWithStatus(const std::string& status) {
  Screen rows;
  rows[1] = "         1         2         3         4         5         6         7         8";
  rows[2] = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
  // "1001" covers the marks of columns 2 and 4, column 6 is blank and keeps its mark, and the
  // easting starts at column 11.
  rows[3] = "1001 | | │4512345.678| |5412345.67 |123.4| | | | │ | | | | │ | | | | │ | | | | │";
  rows[4] = "P17| | | │-52.5| | │ | |0| | │ | | |-0.0004| | | │ | | | | │ | | | | │ | | | | │";
  for (int row = 5; row <= 24; ++row) rows[static_cast<std::size_t>(row)] = kMarksOnly;
  rows[25] = status;
  return rows;
}

class WholeRunScreens : public DialogueFixture {};

TEST_F(WholeRunScreens, EveryScreenOfATypicalRunAndTheFileItWrites) {
  WriteFile("PUNKTE.TXT", kInput);
  // The test takes only the files from these services. The keyboard is built anew on
  // KeysWithScreens, so that each wait for a key is recorded.
  ConsoleServices& services = Services("");
  KeysWithScreens keys(screen);
  Keyboard keyboard(screen, keys);
  ConsoleServices console{screen, keyboard, services.files};
  screen.SetColours(12, 1);  // left behind by whatever ran before

  // These calls must stand in the order of the questions, since all keys go into one queue. Names
  // and numbers end with \r; the single-key answers have none.
  const std::size_t inputName = keys.Type("PUNKTE.TXT\r");
  const std::size_t formatKey = keys.Type("k");
  const std::size_t outputName = keys.Type("NEU\r");
  const std::size_t skipKey = keys.Type("n");
  const std::size_t numberFirst = keys.Type("1\r");
  const std::size_t numberLast = keys.Type("1\r");  // not behind the first: asked again
  const std::size_t numberLastAgain = keys.Type("10\r");
  const std::size_t eastingFirst = keys.Type("11\r");
  const std::size_t eastingLast = keys.Type("23\r");
  const std::size_t northingFirst = keys.Type("25\r");
  const std::size_t northingLast = keys.Type("36\r");
  const std::size_t heightFirst = keys.Type("37\r");
  const std::size_t heightLast = keys.Type("45\r");
  const std::size_t compareKey = keys.Type("j");
  const std::size_t lastKey = keys.Type("x");

  EXPECT_EQ(RunMainFlow(console), 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(ReadFile("NEU.KOR"), kKorOutput);

  Screen first;
  first[1] = "-=-=-=- Koordinatendateien nach CARD/1 konvertieren -=-=-=-";
  first[2] = "-=-=-=- von Veltrunk -=-=-=-";
  first[4] = "PUNKTE.TXT";
  first[6] = "Dateiname eingeben: P";  // the prompt ends in one blank
  // Waiting for key inputName + 1 means that the first letter has been taken and echoed, so prompt
  // and echo are checked together.
  ExpectScreen(keys.Before(inputName + 1), first, "input name");
  const Screen& firstColours = keys.ColoursBefore(inputName + 1);
  EXPECT_EQ(firstColours[1], Colours({{'2', 59}, {'7', 21}}, {{'0', 80}}));  // banner in green
  // The cyan covers 14 cells although PUNKTE.TXT has 10 characters: the blanks that pad a list
  // entry are coloured too.
  EXPECT_EQ(firstColours[4], Colours({{'3', 14}, {'7', 66}}, {{'0', 80}}));  // file list in cyan
  EXPECT_EQ(firstColours[6], Colours({{'e', 21}, {'7', 59}}, {{'0', 80}}));  // prompt in yellow
  // No text has reached row 25 yet. Grey on black here shows that the colours 12 and 1 set before
  // the run did not carry over.
  EXPECT_EQ(firstColours[25], Colours({{'7', 80}}, {{'0', 80}}));

  // Each dialogue screen starts as a copy of the one before, because new rows are added below and
  // the earlier ones stay.
  Screen menu = first;
  menu[6] = "Dateiname eingeben: PUNKTE.TXT";
  menu[7] = "Welches Format?";
  menu[8] = "   <K>OR-Datei (für DXF-Dateien)";
  menu[9] = "   <A>SCII-Datei";
  ExpectScreen(keys.Before(formatKey), menu, "format menu");

  Screen output = menu;
  output[10] = "neue Datei: N";  // the format key is not echoed
  ExpectScreen(keys.Before(outputName + 1), output, "output name");

  const std::string skipQuestion =
      "Jede zweite Zeile löschen? Drücken Sie <J>a oder <N>ein bzw. Enter.";
  ExpectScreen(keys.Before(skipKey), PreviewWithStatus(skipQuestion), "skip question");
  const Screen& previewColours = keys.ColoursBefore(skipKey);
  EXPECT_EQ(previewColours[1].substr(0, 10), "7777777773");    // ruler in cyan
  // Columns 6, 8 and 10 hold marks, hence the three 1s; the point number before them and the
  // easting from column 11 are grey.
  EXPECT_EQ(previewColours[3].substr(0, 12), "777771717177");  // line grey, marks blue
  EXPECT_EQ(previewColours[25], Colours({{'e', 67}, {'7', 13}}, {{'0', 80}}));

  // Each entry on a cleared row 25 with the first typed digit behind its prompt.
  const struct {
    // Number of the entry's first key. The check looks one key later, so of 10 or 23 just the
    // first digit is on the screen.
    std::size_t key;
    std::string row;
  } entries[] = {
      {numberFirst, "Anfang der Punktnummer: 1"},
      {numberLast, "Ende der Punktnummer: 1"},
      {numberLastAgain, "Ende der Punktnummer: 1"},
      {eastingFirst, "Anfang Rechtswert: 1"},
      {eastingLast, "Ende Rechtswert: 2"},
      {northingFirst, "Anfang Hochwert: 2"},
      {northingLast, "Ende Hochwert: 3"},
      {heightFirst, "Anfang der Höhe: 3"},
      {heightLast, "Ende der Höhe: 4"},
  };
  // All 25 rows are compared, so an entry that disturbs the preview or leaves remains of the
  // previous prompt fails too.
  for (const auto& entry : entries) {
    ExpectScreen(keys.Before(entry.key + 1), PreviewWithStatus(entry.row), entry.row);
  }

  ExpectScreen(keys.Before(compareKey), PreviewWithStatus("Dateien vergleichen? (J/N)"),
               "comparison question");
  // The question in grey over the row that the layout entry blanked in yellow.
  EXPECT_EQ(keys.ColoursBefore(compareKey)[25], Colours({{'7', 26}, {'e', 54}}, {{'0', 80}}));

  Screen pairs;
  pairs[1] = "1001      4512345.678   5412345.67  123.4";
  pairs[2] = "        1001       4512345.678    5412345.670    123.400";
  pairs[3] = "P17       -52.5         0           -0.0004";
  pairs[4] = "         P17           -52.500          0.000     -0.000";
  pairs[25] = "Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)";
  ExpectScreen(keys.Before(lastKey), pairs, "final status");
  const Screen& pairColours = keys.ColoursBefore(lastKey);
  EXPECT_EQ(pairColours[1], Colours({{'7', 80}}, {{'0', 80}}));
  // The blue background spans all 80 cells, not just the text of the output line.
  EXPECT_EQ(pairColours[2], Colours({{'7', 80}}, {{'1', 80}}));
  EXPECT_EQ(pairColours[4], Colours({{'7', 80}}, {{'1', 80}}));
  EXPECT_EQ(pairColours[5], Colours({{'7', 80}}, {{'0', 80}}));
  EXPECT_EQ(pairColours[25], Colours({{'e', 56}, {'7', 24}}, {{'0', 80}}));

  // No key is awaited after the run, so this last screen is read directly and not from a snapshot.
  ExpectScreen(TakeScreen(screen), Screen{}, "closing screen");
  EXPECT_EQ(Foregrounds(1), Runs({{'7', 80}}));
  EXPECT_EQ(Backgrounds(1), Runs({{'0', 80}}));
}

TEST_F(WholeRunScreens, AppendingRunWithDroppedLinesAsksFirstAndComparesTheLongerNewFile) {
  // Byte 0x84 is ä in the DOS code page, and the expected screens hold it as that glyph. The line
  // with it is the second one, so the J typed for the skip question drops it.
  WriteFile("PUNKTE.TXT",
            "1001      4512345.678   5412345.67  123.4\r\n"
            "zweite Zeile entf\x84llt\r\n"
            "P17       -52.5         0           -0.0004\r\n");
  WriteFile("NEU.ASC", "ALT\r\n");
  std::string fileList;
  // The names come in the directory's own order, not an assumed one. Padding to 14 cells needs
  // names of at most 14 characters: with a longer one the unsigned subtraction would wrap.
  for (const std::string& name : DirectoryOrder())
    fileList += name + std::string(14 - name.size(), ' ');
  ConsoleServices& services = Services("");
  KeysWithScreens keys(screen);
  Keyboard keyboard(screen, keys);
  ConsoleServices console{screen, keyboard, services.files};

  keys.Type("PUNKTE.TXT\ra");
  keys.Type("NEU\r");
  const std::size_t writeModeKey = keys.Type("a");
  const std::size_t skipKey = keys.Type("J");
  keys.Type("1\r10\r11\r23\r25\r36\r37\r45\r");
  keys.Type("J");
  const std::size_t lastKey = keys.Type("x");

  EXPECT_EQ(RunMainFlow(console), 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  // ALT stays in front and the dropped line is absent. Each coordinate is right-aligned in 12
  // cells with four decimals: 4512345.6780 fills them, so the northing follows without a blank,
  // and -0.0004 keeps its value.
  EXPECT_EQ(ReadFile("NEU.ASC"),
            "ALT\r\n"
            "1001        4512345.67805412345.6700    123.4000\r\n"
            "P17             -52.5000      0.0000     -0.0004\r\n");

  Screen question;
  question[1] = "-=-=-=- Koordinatendateien nach CARD/1 konvertieren -=-=-=-";
  question[2] = "-=-=-=- von Veltrunk -=-=-=-";
  question[4] = fileList.substr(0, fileList.find_last_not_of(' ') + 1);
  question[6] = "Dateiname eingeben: PUNKTE.TXT";
  question[7] = "Welches Format?";
  question[8] = "   <K>OR-Datei (für DXF-Dateien)";
  question[9] = "   <A>SCII-Datei";
  question[10] = "neue Datei: NEU";  // the name as typed; the extension is not shown
  question[12] = "Datei <Ü>berschreiben oder <A>nhängen?";
  question[13] = "<Esc> = Abbruch";
  ExpectScreen(keys.Before(writeModeKey), question, "overwrite question");
  EXPECT_EQ(Beeps(), 1);

  // The skip question is still open at this moment, so the line that J will drop is still in the
  // preview.
  EXPECT_EQ(keys.Before(skipKey)[4],
            "zweite Zeile entfällt| | | | │ | | | | │ | | | | │ | | | | │ | | | | │ | | | | │");

  // Lines are paired by position, not by content. The old ALT is the output's first line and lands
  // beside the first point, which moves the output of 1001 beside the dropped line; that line
  // still appears as input.
  Screen pairs;
  pairs[1] = "1001      4512345.678   5412345.67  123.4";
  pairs[2] = "ALT";
  pairs[3] = "zweite Zeile entfällt";
  pairs[4] = "1001        4512345.67805412345.6700    123.4000";
  pairs[5] = "P17       -52.5         0           -0.0004";
  pairs[6] = "P17             -52.5000      0.0000     -0.0004";
  pairs[25] = "Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)";
  ExpectScreen(keys.Before(lastKey), pairs, "final status");
}

}  // namespace
}  // namespace kk
