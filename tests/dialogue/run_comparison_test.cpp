/*
 * Checks the page-by-page comparison of the input file with the converted one. RunComparison asks
 * first and opens the files after a J; it then shows pairs of rows, the old line on black above
 * the new one on blue, twelve to a page, with the status on row 25. A full page waits for a key,
 * where Esc ends the display and other keys turn the page, and one more key is taken at the end.
 * Scripts therefore hold the answer, a key per full page and the final key, and one that is too
 * short freezes the page through InputClosed.
 */
#include "dialogue/run_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/dialogue_fixture.h"

namespace kk {
namespace {

using test::DialogueFixture;
using test::Padded;
using test::Runs;

// 56 characters long and identical to the beginning of the page status, which matters when one is
// written over the other.
constexpr std::string_view kFinalStatus =
    "Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)";
// 56 characters of text, 14 blanks and 10 for the Esc hint make exactly 80, so the row is full and
// one character more would scroll the page.
constexpr std::string_view kPageStatus =
    "Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)              [Esc]=Ende";

// Lines "ALT 1" ... of `count` lines, each ended by CR LF.
std::string NumberedLines(std::string_view stem, int count) {
  // Counting starts at 1, so the number in a line equals its pair number on the first page.
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::string(stem) + " " + std::to_string(i) + "\r\n";
  return text;
}

std::string Numbered(std::string_view stem, int i) {
  return std::string(stem) + " " + std::to_string(i);
}

class Comparison : public DialogueFixture {
 protected:
  void WriteFiles(int oldLines, int newLines) {
    WriteFile("ALT.TXT", NumberedLines("ALT", oldLines));
    WriteFile("NEU.KOR", NumberedLines("NEU", newLines));
  }
  void Compare(const std::vector<Key>& keys) {
    RunComparison(Services(keys), "ALT.TXT", "NEU.KOR");
  }
  // Pair `pair` of the current page stands on its two rows, old on black, new on blue.
  void ExpectPair(int pair, const std::string& oldLine, const std::string& newLine) {
    // Pair 1 takes rows 1 and 2, pair 12 takes rows 23 and 24, which leaves row 25 for the status.
    // The colours are checked over 80 cells because short and empty lines must fill their row too.
    const int oldRow = 2 * pair - 1;
    EXPECT_EQ(Row(oldRow), Padded(oldLine)) << "pair " << pair;
    EXPECT_EQ(Foregrounds(oldRow), Runs({{'7', 80}}));
    EXPECT_EQ(Backgrounds(oldRow), Runs({{'0', 80}}));
    EXPECT_EQ(Row(oldRow + 1), Padded(newLine)) << "pair " << pair;
    EXPECT_EQ(Foregrounds(oldRow + 1), Runs({{'7', 80}}));
    EXPECT_EQ(Backgrounds(oldRow + 1), Runs({{'1', 80}}));
  }
  void ExpectBlankRows(int from, int to) {
    for (int row = from; row <= to; ++row) {
      EXPECT_EQ(Row(row), Padded("")) << "row " << row;
      EXPECT_EQ(Backgrounds(row), Runs({{'0', 80}})) << "row " << row;
    }
  }
  void ExpectFinalStatusAlone() {
    EXPECT_EQ(Row(25), Padded(kFinalStatus));
    // The 24 grey cells behind the 56 yellow ones show that the Esc hint of a former page is gone.
    EXPECT_EQ(Foregrounds(25), Runs({{'e', 56}, {'7', 24}}));
  }
};

std::vector<Key> Keys(std::string_view bytes) {
  std::vector<Key> keys;
  // The cast is made explicit because bytes such as 0x9A are negative where char is signed.
  for (char c : bytes) keys.push_back(Key{static_cast<std::uint8_t>(c), false});
  return keys;
}

TEST_F(Comparison, QuestionStandsOnTheStatusRowInGreyOnBlack) {
  WriteFiles(1, 1);
  // Other colours are set beforehand, so the question has to bring its own grey on black.
  screen.SetColours(14, 1);
  EXPECT_THROW(Compare({}), InputClosed);
  EXPECT_EQ(Row(25), Padded("Dateien vergleichen? (J/N)"));
  EXPECT_EQ(Foregrounds(25).substr(0, 26), Runs({{'7', 26}}));
  EXPECT_EQ(Backgrounds(25), Runs({{'0', 80}}));
}

TEST_F(Comparison, EveryKeyButJSkipsWithoutOpeningAFile) {
  // The files do not exist, so opening either would stop the run.
  const std::vector<Key> declines = {Key{'n'}, Key{'N'}, Key{13}, Key{27}, Key{0}, kLeftArrowKey};
  for (const Key key : declines) {
    EXPECT_NO_THROW(RunComparison(Services({key}), "FEHLT.TXT", "FEHLT.KOR")) << int(key.code);
    EXPECT_EQ(KeysLeft(), 0u);
  }
}

TEST_F(Comparison, OneLineShowsOnePairAndTheFinalStatus) {
  WriteFile("ALT.TXT", "    1001 4512345.678\r\n");
  WriteFile("NEU.KOR", "        1001       4512345.678\r\n");
  Compare(Keys("Jx"));
  EXPECT_EQ(KeysLeft(), 0u);
  ExpectPair(1, "    1001 4512345.678", "        1001       4512345.678");
  ExpectBlankRows(3, 24);
  ExpectFinalStatusAlone();
}

TEST_F(Comparison, TwelveLinesPauseThenAKeyLeavesOnlyTheFinalStatus) {
  WriteFiles(12, 12);
  // Twelve lines fill the page, and the pause comes although no line follows. The blank turns to
  // an empty page, and y answers the final wait.
  Compare(Keys("j y"));
  EXPECT_EQ(KeysLeft(), 0u);
  ExpectBlankRows(1, 24);
  ExpectFinalStatusAlone();
}

TEST_F(Comparison, EscAtThePauseKeepsThePairsAndTheTailOfThePageStatus) {
  WriteFiles(13, 13);
  // Esc does not replace the final key: the y is still taken after it.
  Compare(Keys("j\x1By"));
  EXPECT_EQ(KeysLeft(), 0u);
  for (int pair = 1; pair <= 12; ++pair)
    ExpectPair(pair, Numbered("ALT", pair), Numbered("NEU", pair));
  // The final status overwrites its own 56 characters without clearing the row, so the Esc hint
  // behind them stays.
  EXPECT_EQ(Row(25), std::string(kPageStatus));
  EXPECT_EQ(Foregrounds(25), Runs({{'e', 80}}));
}

TEST_F(Comparison, PageStatusFillsTheStatusRowAtThePause) {
  WriteFiles(12, 12);
  EXPECT_THROW(Compare(Keys("j")), InputClosed);
  for (int pair = 1; pair <= 12; ++pair)
    ExpectPair(pair, Numbered("ALT", pair), Numbered("NEU", pair));
  EXPECT_EQ(Row(25), std::string(kPageStatus));
  EXPECT_EQ(Foregrounds(25), Runs({{'e', 80}}));
  EXPECT_EQ(Backgrounds(25), Runs({{'0', 80}}));
  EXPECT_EQ(Row(1), Padded("ALT 1"));  // the page did not scroll
}

TEST_F(Comparison, AnyKeyButEscTurnsThePage) {
  const std::vector<Key> turns = {Key{13}, Key{' '}, Key{'j'}, Key{0}, kLeftArrowKey};
  for (const Key key : turns) {
    WriteFiles(13, 13);
    Compare({Key{'j'}, key, Key{'y'}});
    EXPECT_EQ(KeysLeft(), 0u);
    ExpectPair(1, "ALT 13", "NEU 13");
    ExpectBlankRows(3, 24);
    ExpectFinalStatusAlone();
  }
}

TEST_F(Comparison, LongAndEmptyLinesFillExactlyOneRow) {
  const std::string longLine(100, 'L');
  WriteFile("ALT.TXT", longLine + "\r\n\r\n");
  WriteFile("NEU.KOR", "\r\n" + longLine + "\r\n");
  // Lines of 100 characters are cut at 80. Were they wrapped, the second pair would no longer
  // stand on rows 3 and 4.
  Compare(Keys("jx"));
  ExpectPair(1, longLine.substr(0, 80), "");
  ExpectPair(2, "", longLine.substr(0, 80));
  ExpectBlankRows(5, 24);
}

TEST_F(Comparison, ShorterNewFileShowsEmptyBlueRowsUpToTheOldFilesEnd) {
  // Every second line dropped: 14 old lines against 7 new ones, across a page.
  WriteFiles(14, 7);
  // The script stops at the pause so that pairs 8 to 12 can be inspected before the page turn
  // wipes them.
  EXPECT_THROW(Compare(Keys("j")), InputClosed);
  for (int pair = 1; pair <= 7; ++pair)
    ExpectPair(pair, Numbered("ALT", pair), Numbered("NEU", pair));
  for (int pair = 8; pair <= 12; ++pair) ExpectPair(pair, Numbered("ALT", pair), "");

  Compare(Keys("j y"));
  EXPECT_EQ(KeysLeft(), 0u);
  ExpectPair(1, "ALT 13", "");
  ExpectPair(2, "ALT 14", "");
  ExpectBlankRows(5, 24);
  ExpectFinalStatusAlone();
}

TEST_F(Comparison, FilesAreClosedAfterTheLastKey) {
  WriteFiles(2, 2);
  ConsoleServices& console = Services(Keys("jx"));
  RunComparison(console, "ALT.TXT", "NEU.KOR");
  // Both numbers are taken again, which would fail if the comparison had left a file open under
  // them.
  EXPECT_NO_THROW(console.files.OpenFile("ALT.TXT", 1, FileMode::ForInput));
  EXPECT_NO_THROW(console.files.OpenFile("NEU.KOR", 2, FileMode::ForInput));
  console.files.CloseAll();
}

}  // namespace
}  // namespace kk
