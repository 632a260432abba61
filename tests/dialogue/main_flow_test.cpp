/*
 * Runs the whole dialogue from the file name prompt to the final screen over real files, and
 * checks exit status, screen and written output together. Each script lists its answers in the
 * order the phases ask for them: input name, format, output name, an answer about an existing
 * output file where there is one, skip question, eight layout columns and the comparison offer. An
 * extra or a missing question shifts every later key, so KeysLeft() is checked along with the
 * result. Two key sources that throw at the end of their script stand for a signal and for
 * exhausted memory. The last tests call ShowStopMessage directly on a screen of their own.
 */
#include "dialogue/main_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <regex>
#include <string>

#include "base/run_end.h"
#include "base/runtime_stop.h"
#include "dialogue/dialogue_fixture.h"

namespace kk {
namespace {

using test::DialogueFixture;
using test::Line;
using test::Padded;
using test::Runs;

// Two points in fixed columns: number 1-8, easting 9-21, northing 22-34, height 35-45.
constexpr std::string_view kInputLines =
    "    1001  4512345.678  5412345.67      123.4\r\n"
    "     P17        -52.5           0    -0.0004\r\n";
// Number, easting, northing and height take 12, 18, 15 and 11 cells, with three decimals. The
// height -0.0004 rounds to zero but keeps its sign, giving -0.000.
constexpr std::string_view kKorLines =
    "        1001       4512345.678    5412345.670    123.400\r\n"
    "         P17           -52.500          0.000     -0.000\r\n";
// Covers the eight columns and not the skip question, whose key each script puts in front.
const std::string kLayoutKeys = Line("1") + Line("8") + Line("9") + Line("21") + Line("22") +
                                Line("34") + Line("35") + Line("45");

class MainFlow : public DialogueFixture {
 protected:
  // Checks the current colours as well as the cells, since a cleared screen alone would not show
  // which colours later text gets.
  void ExpectClearedGreyOnBlack() {
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(Row(row), Padded("")) << "row " << row;
      EXPECT_EQ(Foregrounds(row), Runs({{'7', 80}})) << "row " << row;
      EXPECT_EQ(Backgrounds(row), Runs({{'0', 80}})) << "row " << row;
    }
    EXPECT_EQ(screen.Foreground(), 7);
    EXPECT_EQ(screen.Background(), 0);
  }
};

TEST_F(MainFlow, TypicalRunWritesTheKorFileAndEndsOnACleanScreen) {
  std::string input;
  for (int i = 0; i < 7; ++i) input += kInputLines;  // 14 lines: more than one page
  WriteFile("PUNKTE.TXT", input);
  // Starts from other colours, so the grey on black at the end must come from the run itself.
  screen.SetColours(12, 1);
  const int status =
      RunWithKeys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "n" + kLayoutKeys + "j" + "\x1B" + "x");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(KeysLeft(), 0u);
  std::string expected;
  for (int i = 0; i < 7; ++i) expected += kKorLines;
  EXPECT_EQ(ReadFile("NEU.KOR"), expected);
  ExpectClearedGreyOnBlack();
}

TEST_F(MainFlow, SkipFlagConvertsOddLinesAndTheComparisonRunsToTheEnd) {
  // Of the four lines, the first and third are converted, both for point 1001. The closing \x1A
  // must not turn into a record.
  WriteFile("PUNKTE.TXT", std::string(kInputLines) + std::string(kInputLines) + "\x1A");
  const int status =
      RunWithKeys(Line("PUNKTE.TXT") + "a" + Line("NEU") + "J" + kLayoutKeys + "J" + "x");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(KeysLeft(), 0u);
  // The ASC line has four fields of 12 cells: the number stands at the left, the values at the
  // right with four decimals. Full fields touch, as 4512345.6780 and 5412345.6700 do.
  const std::string ascLine = "1001        4512345.67805412345.6700    123.4000\r\n";
  EXPECT_EQ(ReadFile("NEU.ASC"), ascLine + ascLine);
  ExpectClearedGreyOnBlack();
}

TEST_F(MainFlow, AppendKeepsTheFormerLinesInFront) {
  WriteFile("PUNKTE.TXT", kInputLines);
  WriteFile("NEU.KOR", "ALTE ZEILE\r\n\x1A");
  // The "a" answers the question about the existing file; the "n" behind it belongs to the skip
  // question.
  EXPECT_EQ(RunWithKeys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "a" + "n" + kLayoutKeys + "n"), 0);
  EXPECT_EQ(ReadFile("NEU.KOR"), "ALTE ZEILE\r\n" + std::string(kKorLines));
}

// A last line without its whole end (torn by a kill, edited by hand) is
// ended before the first record goes behind it.
TEST_F(MainFlow, AppendEndsATornLastLineFirst) {
  // Both tails must give exactly one CR LF: the first lacks both characters, the second just the
  // LF.
  for (const std::string tail : {"", "\r"}) {
    SCOPED_TRACE(tail.empty() ? "no line end" : "a lone CR");
    WriteFile("PUNKTE.TXT", kInputLines);
    WriteFile("NEU.KOR", "ALTE ZEILE\r\n        1001       45123" + tail);
    EXPECT_EQ(RunWithKeys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "a" + "n" + kLayoutKeys + "n"),
              0);
    EXPECT_EQ(ReadFile("NEU.KOR"),
              "ALTE ZEILE\r\n        1001       45123\r\n" + std::string(kKorLines));
  }
}

TEST_F(MainFlow, DecliningTheComparisonEndsAtOnce) {
  for (const std::string key : {"n", "\r", "N", "\x1B"}) {
    WriteFile("PUNKTE.TXT", kInputLines);
    // An output file left from the round before would bring up the overwrite question and shift
    // the script by one key. In the first round there is nothing to remove, which is no error.
    std::filesystem::remove("NEU.KOR");
    EXPECT_EQ(RunWithKeys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "n" + kLayoutKeys + key), 0);
    EXPECT_EQ(KeysLeft(), 0u);
    EXPECT_EQ(ReadFile("NEU.KOR"), kKorLines);
    ExpectClearedGreyOnBlack();
  }
}

TEST_F(MainFlow, MissingInputLeavesTheDialogueOnScreen) {
  WriteFile("PUNKTE.TXT", kInputLines);
  EXPECT_EQ(RunWithKeys(Line("FEHLT.TXT")), 53);  // the number of a missing file
  EXPECT_EQ(Row(1).substr(0, 7), "-=-=-=-");
  EXPECT_EQ(Row(4), Padded("PUNKTE.TXT"));
  EXPECT_EQ(Row(6), Padded("Dateiname eingeben: FEHLT.TXT"));
  EXPECT_EQ(Row(7), Padded("Datei nicht da!"));
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(Beeps(), 1);
  // The input file is still the one entry in the folder, so the failed run created nothing.
  EXPECT_EQ(DirectoryOrder().size(), 1u);
}

TEST_F(MainFlow, EscAtTheFormatMenuCreatesNoFile) {
  WriteFile("PUNKTE.TXT", kInputLines);
  EXPECT_EQ(RunWithKeys(Line("PUNKTE.TXT") + "\x1B"), 0);
  ExpectClearedGreyOnBlack();
  EXPECT_EQ(DirectoryOrder().size(), 1u);
}

TEST_F(MainFlow, RefusedOverwriteLeavesTheOutputFileUnchanged) {
  WriteFile("PUNKTE.TXT", kInputLines);
  WriteFile("NEU.KOR", "ALT\r\n");
  screen.SetColours(7, 0);
  // Enter is not one of the offered answers and so counts as a refusal, which ends with status 0
  // and not with an error number.
  EXPECT_EQ(RunWithKeys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "\r"), 0);
  EXPECT_EQ(ReadFile("NEU.KOR"), "ALT\r\n");
  ExpectClearedGreyOnBlack();
}

TEST_F(MainFlow, EmptyInputShowsTheStopMessageBelowTheRuler) {
  WriteFile("LEER.TXT", "");
  EXPECT_EQ(RunWithKeys(Line("LEER.TXT") + "k" + Line("NEU")), 62);  // its error number
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_EQ(Row(2).substr(0, 10), "1234567890");
  // Cuts the padding so that size() is the length of the message. On a blank row npos + 1 wraps to
  // 0, which leaves an empty string and a failed match instead of an exception.
  const std::string message = Row(3).substr(0, Row(3).find_last_not_of(' ') + 1);
  // The position is matched by pattern, without tying the test to one value; it must be present
  // and must not start with zero.
  EXPECT_TRUE(std::regex_match(message, std::regex("Error 62 at pgm-ctr: [1-9][0-9]*"))) << message;
  EXPECT_EQ(Foregrounds(3).substr(0, message.size()), std::string(message.size(), '7'));
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{3, static_cast<int>(message.size()) + 1}));
  // The stop comes before the output file is created.
  EXPECT_FALSE(FileExists("NEU.KOR"));
}

TEST_F(MainFlow, StopDuringTheConversionScrollsBelowTheStatusRow) {
  // A height range from column 0 cannot be cut out: the pass stops at the first line.
  WriteFile("PUNKTE.TXT", kInputLines);
  WriteFile("NEU.KOR", "ALT\r\n");
  // Valid ranges up to the northing, then 0 to 5 for the height, which the layout questions
  // accept.
  const std::string layout = Line("1") + Line("8") + Line("9") + Line("21") + Line("22") +
                             Line("34") + Line("0") + Line("5");
  EXPECT_EQ(RunWithKeys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "\x9A" + "n" + layout), 5);
  EXPECT_EQ(KeysLeft(), 0u);
  // The layout entry left the cursor behind the last cell of row 25, so the
  // screen moves up twice: the first input line reaches row 1.
  EXPECT_EQ(Row(1).substr(4, 4), "1001");
  EXPECT_EQ(Row(23), Padded(""));
  EXPECT_EQ(Row(24), Padded(""));
  EXPECT_TRUE(std::regex_match(Row(25), std::regex("Error 5 at pgm-ctr: [1-9][0-9]* *")))
      << Row(25);
  EXPECT_EQ(Backgrounds(25), Runs({{'0', 80}}));
  EXPECT_EQ(ReadFile("NEU.KOR"), "");  // emptied on opening; nothing was written
}

TEST_F(MainFlow, KeysRunningOutEndWithStatusOneAndClosedFiles) {
  // The line of 13 characters ends before column 22, so the northing and height ranges lie wholly
  // behind its end.
  WriteFile("PUNKTE.TXT", std::string(13, 'x') + "\r\n" + std::string(kInputLines));
  // The first script breaks off inside the file name, the second after the comparison was
  // accepted, when files have been in use.
  for (const std::string& keys :
       {std::string("PUN"), Line("PUNKTE.TXT") + "k" + Line("NEU") + "n" + kLayoutKeys + "j"}) {
    EXPECT_EQ(RunWithKeys(keys), 1);
    ConsoleServices& console = Services("");
    // Opening the input again under number 1 shows that the run has let go of it; CloseAll then
    // frees the number for the next round.
    EXPECT_NO_THROW(console.files.OpenFile("PUNKTE.TXT", 1, FileMode::ForInput));
    console.files.CloseAll();
  }
}

// Keys that are cut off by a signal after a script.
class InterruptedKeys : public KeySource {
 public:
  explicit InterruptedKeys(std::string script) : script_(std::move(script)) {}
  // Plays the script and then throws on every further call. The cast keeps codes above 0x7F, such
  // as \x9A, from turning negative where char is signed.
  Key NextKey() override {
    if (next_ == script_.size()) throw Interrupted{2};
    return Key{static_cast<std::uint8_t>(script_[next_++]), false};
  }

 private:
  std::string script_;
  std::size_t next_ = 0;
};

TEST_F(MainFlow, SignalEndsWithItsStatusAndClosedFiles) {
  // Seven copies of two lines make 14, more than one page, so the comparison has to stop for a
  // key.
  WriteFile("PUNKTE.TXT", std::string(kInputLines) + std::string(kInputLines) +
                              std::string(kInputLines) + std::string(kInputLines) +
                              std::string(kInputLines) + std::string(kInputLines) +
                              std::string(kInputLines));
  ConsoleServices& console = Services("");
  InterruptedKeys keys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "n" + kLayoutKeys + "j");
  Keyboard keyboard(screen, keys);
  // Shares screen and files with the fixture and replaces just the keyboard, so the checks below
  // see the same open files the run used.
  ConsoleServices interrupted{screen, keyboard, console.files};
  // The signal number 2 comes out as 128 + 2.
  EXPECT_EQ(RunMainFlow(interrupted), 130);  // at the page pause, both files open
  EXPECT_NO_THROW(console.files.OpenFile("PUNKTE.TXT", 1, FileMode::ForInput));
  EXPECT_NO_THROW(console.files.OpenFile("NEU.KOR", 2, FileMode::ForAppend));
  console.files.CloseAll();
}

// Keys that run out of memory after a script.
class StarvedKeys : public KeySource {
 public:
  explicit StarvedKeys(std::string script) : script_(std::move(script)) {}
  // Works like InterruptedKeys up to the end of the script, where the exception is std::bad_alloc
  // instead.
  Key NextKey() override {
    if (next_ == script_.size()) throw std::bad_alloc{};
    return Key{static_cast<std::uint8_t>(script_[next_++]), false};
  }

 private:
  std::string script_;
  std::size_t next_ = 0;
};

TEST_F(MainFlow, OutOfMemoryEndsWithItsNumberAloneAndClosedFiles) {
  WriteFile("PUNKTE.TXT", kInputLines);
  ConsoleServices& console = Services("");
  StarvedKeys keys(Line("PUNKTE.TXT") + "k" + Line("NEU") + "n" + kLayoutKeys);
  Keyboard keyboard(screen, keys);
  ConsoleServices starved{screen, keyboard, console.files};
  EXPECT_EQ(RunMainFlow(starved), 7);  // at the comparison offer
  // This stop carries no position, so the message ends after the number.
  EXPECT_EQ(Row(25), Padded("Error 7"));
  EXPECT_NO_THROW(console.files.OpenFile("NEU.KOR", 2, FileMode::ForAppend));
  console.files.CloseAll();
}

// The message starts in column 1 of the row below the cursor, whatever column the cursor was in.
// Its 24 characters leave the cursor in column 25, and the colours set before do not carry over to
// it.
TEST(StopMessage, NamesNumberAndPositionOnTheNextRow) {
  TextScreen screen;
  screen.SetColours(14, 1);
  screen.MoveCursor(10, 30);
  ShowStopMessage(screen, 62, 917);
  EXPECT_EQ(test::RowText(screen, 11), Padded("Error 62 at pgm-ctr: 917"));
  EXPECT_EQ(screen.Cell(11, 1).Foreground(), 7);
  EXPECT_EQ(screen.Cell(11, 1).Background(), 0);
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{11, 25}));
}

TEST(StopMessage, PositionZeroLeavesOutThePosition) {
  TextScreen screen;
  ShowStopMessage(screen, 7, 0);
  EXPECT_EQ(test::RowText(screen, 2), Padded("Error 7"));
}

// With the cursor still inside row 25 the screen moves up once: "unten" goes to row 24 and "oben"
// is lost off the top.
TEST(StopMessage, OnTheStatusRowTheScreenScrollsUpOneRow) {
  TextScreen screen;
  screen.MoveCursor(1, 1);
  screen.WriteText("oben");
  screen.MoveCursor(25, 1);
  screen.WriteText("unten");
  ShowStopMessage(screen, 53, 12);
  EXPECT_EQ(test::RowText(screen, 24), Padded("unten"));
  EXPECT_EQ(test::RowText(screen, 25), Padded("Error 53 at pgm-ctr: 12"));
  EXPECT_EQ(test::RowText(screen, 1), Padded(""));
}

}  // namespace
}  // namespace kk
