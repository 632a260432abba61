/*
 * Shows small input files through ShowColumnPreview and reads the screen model back, both its
 * characters and its colours. The expected screen is a two-row ruler, the file's lines from row 3
 * on and a blank row 25, with guide marks on blank cells of the even columns. Further tests cover
 * the limit on lines, the kinds of line end, the closing of the file and the stop on an empty
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_fixture.h"
#include "dialogue/phases.h"

namespace kk {
namespace {

using test::DialogueFixture;
using test::Padded;
using test::Runs;

std::string Repeat(std::string_view chunk, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += chunk;
  return text;
}

// A row with nothing but the guide marks of the even columns.
const std::string kMarksOnly = Repeat(" | | | | \xB3", 8);
// Matches kMarksOnly cell by cell: the marks in even columns have colour 1, the blanks between
// them colour 7.
const std::string kMarksColours = Repeat("7171717171", 8);

class ColumnPreview : public DialogueFixture {
 protected:
  // Each call replaces IN.TXT and builds new services, but the screen stays, so a second call in
  // one test also shows that the earlier preview is cleared.
  void Preview(std::string_view content) {
    WriteFile("IN.TXT", content);
    ShowColumnPreview(Services(""), "IN.TXT");
  }
};

TEST_F(ColumnPreview, RulerCountsTheColumnsInCyan) {
  Preview("x\r\n");
  EXPECT_EQ(Row(1),
            "         1         2         3         4         5         6         7         8");
  EXPECT_EQ(Row(2), Repeat("1234567890", 8));
  EXPECT_EQ(Foregrounds(1), Repeat("7777777773", 8));
  EXPECT_EQ(Foregrounds(2), Runs({{'3', 80}}));
  EXPECT_EQ(Backgrounds(1), Runs({{'0', 80}}));
  EXPECT_EQ(Row(25), Padded(""));
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 1}));
  EXPECT_EQ(screen.Foreground(), 1);
  EXPECT_EQ(screen.Background(), 0);
}

TEST_F(ColumnPreview, LinesShowUnderTheRulerWithMarksOnEvenBlankCells) {
  const std::string longLine = Repeat("0123456789", 10);
  // The line with NUL bytes needs its explicit length, since a plain literal would end at the
  // first NUL. The 100-character line must be cut at column 80 and not run on into row 8.
  Preview(
      "A B C\r\n"
      "1\t3 5\r\n" +
      std::string("\0\0Z\r\n", 5) + "\r\n" + longLine + "\r\n" + std::string(80, ' ') + "\r\n");
  // The line covers the first five cells; taking the rest from position 5 keeps the marks in their
  // columns.
  EXPECT_EQ(Row(3), "A|B|C" + kMarksOnly.substr(5));
  EXPECT_EQ(Foregrounds(3), "71717" + kMarksColours.substr(5));
  EXPECT_EQ(Row(4), "1\t3|5" + kMarksOnly.substr(5));  // the tab is one cell without a mark
  EXPECT_EQ(Row(5), std::string("\0\0Z", 3) + kMarksOnly.substr(3));  // NUL is not a blank
  EXPECT_EQ(Row(6), kMarksOnly);
  EXPECT_EQ(Row(7), longLine.substr(0, 80));
  EXPECT_EQ(Foregrounds(7), Runs({{'7', 80}}));
  EXPECT_EQ(Row(8), kMarksOnly);  // 80 blanks keep only their marks
  for (int row = 9; row <= 24; ++row) {
    EXPECT_EQ(Row(row), kMarksOnly) << "row " << row;
    EXPECT_EQ(Foregrounds(row), kMarksColours) << "row " << row;
  }
  EXPECT_EQ(Row(25), Padded(""));
}

// Rows 3 to 23 hold 21 lines, so Z22 and later ones are left out and row 24 stays free for marks.
TEST_F(ColumnPreview, ShowsTwentyOneLinesAtMost) {
  std::string content;
  for (int i = 1; i <= 30; ++i) content += "Z" + std::to_string(i) + "\r\n";
  Preview(content);
  EXPECT_EQ(Row(3).substr(0, 2), "Z1");
  EXPECT_EQ(Row(23).substr(0, 3), "Z21");
  EXPECT_EQ(Row(24), kMarksOnly);
}

TEST_F(ColumnPreview, LastLineWithoutLineEndAndLinesEndedByLineFeeds) {
  Preview("ERSTE\r\nLETZTE");
  EXPECT_EQ(Row(4).substr(0, 6), "LETZTE");
  EXPECT_EQ(Row(5), kMarksOnly);

  // A line feed alone ends a line too: no line feed symbol is shown.
  Preview("A\nB\nC\n");
  EXPECT_EQ(Row(3), "A" + kMarksOnly.substr(1));
  EXPECT_EQ(Row(4), "B" + kMarksOnly.substr(1));
  EXPECT_EQ(Row(5), "C" + kMarksOnly.substr(1));
  EXPECT_EQ(Row(6), kMarksOnly);
}

TEST_F(ColumnPreview, ClosesTheInputFile) {
  WriteFile("IN.TXT", "eins\r\nzwei\r\n");
  // The same services serve the preview and the reopening. Another call of Services would build a
  // new TextFiles and hide a file left open.
  ConsoleServices& console = Services("");
  ShowColumnPreview(console, "IN.TXT");
  EXPECT_NO_THROW(console.files.OpenFile("IN.TXT", 1, FileMode::ForInput));
  console.files.CloseAll();
}

TEST_F(ColumnPreview, EmptyInputStopsTheRunWithReadPastEnd) {
  Preview("eins\r\n");  // fills the screen, so the clear is visible below
  WriteFile("LEER.TXT", "");
  try {
    ShowColumnPreview(Services(""), "LEER.TXT");
    FAIL() << "an empty input must stop the run";
  } catch (const RuntimeStop& stop) {
    EXPECT_EQ(stop.ErrorNumber(), 62);
    EXPECT_GT(stop.Position(), 0);
  }
  // The ruler stands but row 3 is blank: the old line was cleared and the marks were not yet drawn
  // when the read stopped the run.
  EXPECT_EQ(Row(2), Repeat("1234567890", 8));
  EXPECT_EQ(Row(3), Padded(""));
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{2, 1}));
}

}  // namespace
}  // namespace kk
