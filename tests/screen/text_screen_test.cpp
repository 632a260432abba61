/*
 * Drives a screen of 25 rows and 80 columns and compares the cursor, the cells, the colours and
 * what an observer was told. Tests that follow moved rows mark them first, so that after a scroll
 * row n shows the mark of row n + 1. Many tests turn on the pending wrap: filling the last cell of
 * row 25 scrolls nothing until more output comes, and a move or a clear drops it. Refused calls
 * raise a RuntimeStop, which StopOf turns into a number and a line to compare. Observer tests
 * attach a recorder first and read what it kept after the operation.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "base/runtime_stop.h"
#include "support/recording_observer.h"
#include "support/screen_text.h"

namespace kk {
namespace {

using test::BackgroundRow;
using test::ForegroundRow;
using test::MarkRows;
using test::RowText;
using test::ScreenDump;
using test::VisibleRow;

// A wrap is pending while the cursor's column reads 0.
bool WrapPending(const TextScreen& screen) { return screen.CursorPosition().column == 0; }

// What VisibleRow gives for a row that MarkRows filled and nothing has written to since, so a mark
// tells where its row stood at the start.
std::string Mark(int row) { return test::RowMark(row); }

// A text whose bytes differ from their neighbours, so a misplaced byte shows.
std::string Pattern(int length) {
  std::string text;
  // The letters repeat after 26 bytes, and 80 is no multiple of 26: the second row of a long text
  // begins with 'C' (80 % 26 = 2), not with 'A', so swapped rows show too.
  for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('A' + i % 26));
  return text;
}

// The `length` bytes that stand in the cells from (row, column) on, row by row.
std::string ReadCells(const TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(screen.CharAt(row, column)));
    // Past column 80 the reading goes on at column 1 of the next row, as a wrapped text does.
    // Nothing holds the row at 25: a length that runs off the screen makes CharAt raise a stop.
    if (++column > TextScreen::kColumns) {
      column = 1;
      ++row;
    }
  }
  return text;
}

// An error reduced to the two values that tests compare. The default stands for success, so a
// missing stop shows up as number 0 in a failed comparison.
struct Stop {
  int number = 0;  // 0: nothing was raised
  int line = 0;
};

// The RuntimeStop that `operation` raises, if any.
template <typename Operation>
Stop StopOf(Operation operation) {
  try {
    operation();
  } catch (const RuntimeStop& stop) {
    return Stop{stop.ErrorNumber(), stop.Position()};
  }
  return Stop{};
}

// --- WriteText: placement, the fit rule, wrapping and scrolling ----------

struct PlacementCase {
  const char* name;
  int row, column, length;
  CursorPos cursor;  // CursorPosition afterwards
  int scrolls;
  int firstRow, firstColumn;  // where the text's first byte stands afterwards
};

class WriteTextPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The text is looked up where it stands after scrolling, and the other rows are checked against
// their shifted marks. That catches a wrong number of scrolls and a stray write alike.
TEST_P(WriteTextPlacement, PutsTheTextWhereTheRulesSay) {
  const PlacementCase& c = GetParam();
  TextScreen screen;
  MarkRows(screen);
  screen.MoveCursor(c.row, c.column);
  const std::string text = Pattern(c.length);

  screen.WriteText(text);

  EXPECT_EQ(screen.CursorPosition(), c.cursor);
  EXPECT_EQ(ReadCells(screen, c.firstRow, c.firstColumn, c.length), text) << ScreenDump(screen);
  // Last row the text reaches, from the 0-based offset of its last byte. 200 bytes from (23, 1)
  // give 23 + (0 + 199) / 80 = 25; 81 bytes from (3, 78) give 3 + (77 + 80) / 80 = 4.
  const int lastRow = c.firstRow + (c.firstColumn - 1 + c.length - 1) / TextScreen::kColumns;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (row >= c.firstRow && row <= lastRow) continue;
    const std::string expected = Mark(row + c.scrolls);
    EXPECT_EQ(VisibleRow(screen, row), expected) << "row " << row << "\n" << ScreenDump(screen);
  }
}

// A text of up to 80 bytes that is too long for the rest of its row starts on the next one: 3
// bytes at (25, 79) have two cells left, so the screen scrolls and they stand at (25, 1). From 81
// bytes on the text starts at the cursor and is split: at (25, 41) 40 bytes fill the row, one
// scroll follows and 41 more leave the cursor at column 42. 160 bytes from (25, 1) scroll once,
// since the second full row only leaves a wrap pending.
INSTANTIATE_TEST_SUITE_P(
    TextScreen, WriteTextPlacement,
    ::testing::Values(PlacementCase{"FullRowMidScreenGoesToNextRow", 2, 1, 80, {3, 1}, 0, 2, 1},
                      PlacementCase{"FullRowOnRow24StopsOnRow25", 24, 1, 80, {25, 1}, 0, 24, 1},
                      PlacementCase{"FullRowOnRow25SetsWrapPending", 25, 1, 80, {25, 0}, 0, 25, 1},
                      PlacementCase{
                          "LastCellOfRow25SetsWrapPending", 25, 80, 1, {25, 0}, 0, 25, 80},
                      PlacementCase{"FitRuleOnRow25Scrolls", 25, 79, 3, {25, 4}, 1, 25, 1},
                      PlacementCase{"FitRuleForTwoBytesAtColumn80", 25, 80, 2, {25, 3}, 1, 25, 1},
                      PlacementCase{"FitRuleMidScreenStartsNextRow", 3, 78, 5, {4, 6}, 0, 4, 1},
                      PlacementCase{"OneByteAtColumn80Wraps", 3, 80, 1, {4, 1}, 0, 3, 80},
                      PlacementCase{"LongTextIgnoresFitRule", 3, 78, 81, {4, 79}, 0, 3, 78},
                      PlacementCase{"81BytesOnRow25ScrollOnce", 25, 1, 81, {25, 2}, 1, 24, 1},
                      PlacementCase{"LongTextFromColumn41OnRow25", 25, 41, 81, {25, 42}, 1, 24, 41},
                      PlacementCase{"TwoFullRowsOnRow25EndPending", 25, 1, 160, {25, 0}, 1, 24, 1},
                      PlacementCase{"200BytesFromRow24", 24, 1, 200, {25, 41}, 1, 23, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextScreenWrapPending, MoveCursorThenWriteChangesRow25Only) {
  TextScreen screen;
  MarkRows(screen);
  screen.MoveCursor(25, 1);
  screen.WriteText(Pattern(80));
  ASSERT_TRUE(WrapPending(screen));
  // The two readings differ while a wrap is pending: CursorPosition gives column 0, CursorColumn
  // gives 80.
  EXPECT_EQ(screen.CursorColumn(), 80);  // the cursor waits on the last cell

  // The move drops the pending wrap, so the write after it replaces one byte of row 25 in place
  // and the rows above keep their marks.
  screen.MoveCursor(25, 1);
  screen.WriteText("X");

  EXPECT_FALSE(WrapPending(screen));
  EXPECT_EQ(VisibleRow(screen, 25), "X" + Pattern(80).substr(1));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(VisibleRow(screen, row), Mark(row));
}

TEST(TextScreenWrapPending, EmptyTextKeepsItAndTheNextTextScrollsFirst) {
  TextScreen screen;
  MarkRows(screen);
  screen.MoveCursor(25, 1);
  screen.WriteText(Pattern(80));

  // An empty text has no byte to place, so it must not carry out the scroll that is waiting.
  screen.WriteText("");
  EXPECT_TRUE(WrapPending(screen));
  EXPECT_EQ(VisibleRow(screen, 1), Mark(1));

  screen.WriteText("next");
  EXPECT_FALSE(WrapPending(screen));
  EXPECT_EQ(VisibleRow(screen, 1), Mark(2));
  EXPECT_EQ(VisibleRow(screen, 24), Pattern(80));
  EXPECT_EQ(VisibleRow(screen, 25), "next");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 5}));
}

TEST(TextScreenWrapPending, FitRuleDoesNotFireWhilePending) {
  // A pending wrap counts as column 0, so a full row written then scrolls
  // once and fills row 25 again instead of scrolling twice.
  TextScreen screen;
  MarkRows(screen);
  screen.MoveCursor(25, 1);
  screen.WriteText(std::string(80, 'a'));
  screen.WriteText(std::string(80, 'b'));

  EXPECT_EQ(VisibleRow(screen, 1), Mark(2));
  EXPECT_EQ(VisibleRow(screen, 24), std::string(80, 'a'));
  EXPECT_EQ(VisibleRow(screen, 25), std::string(80, 'b'));
  EXPECT_TRUE(WrapPending(screen));
}

TEST(TextScreenWrapPending, MoveAndClearEndIt) {
  TextScreen screen;
  screen.MoveCursor(25, 80);
  screen.WriteText("x");
  ASSERT_TRUE(WrapPending(screen));
  // Same cell as before, yet the reported column goes from 0 to 80, which shows that the move
  // dropped the wrap.
  screen.MoveCursor(25, 80);
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 80}));

  screen.WriteText("x");
  screen.ClearScreen();
  EXPECT_FALSE(WrapPending(screen));
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{1, 1}));
}

TEST(TextScreenWriteText, UnfittedTextStartsAtTheCursor) {
  TextScreen screen;
  screen.MoveCursor(3, 78);
  // Three cells are left in row 3, so five bytes split into "abc" and "de". WriteText would put
  // all five at the start of row 4, as the FitRuleMidScreenStartsNextRow case shows.
  screen.WriteTextUnfitted("abcde");
  EXPECT_EQ(VisibleRow(screen, 3), std::string(77, ' ') + "abc");
  EXPECT_EQ(VisibleRow(screen, 4), "de");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{4, 3}));
}

TEST(TextScreenWriteText, EveryByteIsOneCellAndReadsBackAsStored) {
  TextScreen screen;
  // The braces build the string from single characters, which keeps the zero byte; built from a
  // plain literal it would end there.
  const std::string bytes{'\x09', '\x00', '\x0D', '\x0A', '\x1B', '\x7F', '\xB3', '\xFF', ' '};
  screen.WriteText(bytes);
  EXPECT_EQ(screen.CharAt(1, 1), 9);
  EXPECT_EQ(screen.CharAt(1, 2), 0);
  EXPECT_EQ(screen.CharAt(1, 3), 13);
  EXPECT_EQ(screen.CharAt(1, 4), 10);
  EXPECT_EQ(screen.CharAt(1, 6), 127);
  EXPECT_EQ(screen.CharAt(1, 7), 0xB3);
  EXPECT_EQ(screen.CharAt(1, 8), 0xFF);
  EXPECT_EQ(screen.CharAt(1, 9), 32);
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{1, 10}));
  // Tab, line end and escape are drawn as glyphs rather than acted on. The blank at the end is
  // missing from the expected row, while the no-break space drawn for 0xFF stays.
  EXPECT_EQ(test::GlyphRow(screen, 1), "○ ♪◙←⌂│\u00A0");
}

// Texts of every length from every kind of column: each byte lands in its own
// cell in the current colours, and the cells around the text keep theirs.
TEST(TextScreenWriteText, EveryLengthFillsItsCellsAndNoOthers) {
  for (const int column : {1, 2, 8, 9, 17, 40, 65}) {
    // The bound keeps the text within row 3: from column 65 the longest one has 16 bytes and ends
    // at column 80, so neither the fit rule nor a row split comes into play.
    for (int length = 1; column + length - 1 <= TextScreen::kColumns; ++length) {
      TextScreen screen;
      screen.SetColours(1, 0);
      screen.ClearScreen();
      screen.SetColours(14, 4);
      screen.MoveCursor(3, column);
      screen.WriteText(Pattern(length));
      std::string codes(TextScreen::kColumns, ' ');
      // Colours are compared as one hexadecimal digit a cell, so foreground 14 reads as 'e'.
      std::string foregrounds(TextScreen::kColumns, '1');
      std::string backgrounds(TextScreen::kColumns, '0');
      const auto at = static_cast<std::size_t>(column - 1);
      const auto count = static_cast<std::size_t>(length);
      codes.replace(at, count, Pattern(length));
      foregrounds.replace(at, count, count, 'e');
      backgrounds.replace(at, count, count, '4');
      EXPECT_EQ(RowText(screen, 3), codes) << "column " << column << ", length " << length;
      EXPECT_EQ(ForegroundRow(screen, 3), foregrounds)
          << "column " << column << ", length " << length;
      EXPECT_EQ(BackgroundRow(screen, 3), backgrounds)
          << "column " << column << ", length " << length;
      EXPECT_EQ(RowText(screen, 2), std::string(TextScreen::kColumns, ' '));
      EXPECT_EQ(RowText(screen, 4), std::string(TextScreen::kColumns, ' '));
    }
  }
}

// --- NewLine ---------------------------------------------------------------

TEST(TextScreenNewLine, GoesToColumn1OfTheNextRowAndBlanksNothing) {
  TextScreen screen;
  screen.MoveCursor(7, 1);
  screen.WriteText("keep");
  screen.NewLine();
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{8, 1}));
  EXPECT_EQ(VisibleRow(screen, 7), "keep");
}

TEST(TextScreenNewLine, OnRow25ScrollsInABlankRowInTheCurrentColours) {
  TextScreen screen;
  MarkRows(screen);
  // Set after the marking, so the new colour can appear only in the row that scrolls in.
  screen.SetColours(14, 0);
  screen.MoveCursor(25, 10);
  screen.NewLine();

  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 1}));
  EXPECT_EQ(VisibleRow(screen, 1), Mark(2));
  EXPECT_EQ(VisibleRow(screen, 24), Mark(25));
  EXPECT_EQ(VisibleRow(screen, 25), "");
  EXPECT_EQ(screen.CharAt(25, 1), 32);
  EXPECT_EQ(ForegroundRow(screen, 25), std::string(80, 'e'));
  EXPECT_EQ(BackgroundRow(screen, 25), std::string(80, '0'));
  EXPECT_EQ(ForegroundRow(screen, 24), std::string(80, '7'));  // moved rows keep theirs
}

TEST(TextScreenNewLine, AfterAFullRowTheCursorIsTwoRowsBelowTheText) {
  for (const int row : {10, 24, 25}) {
    TextScreen screen;
    screen.MoveCursor(row, 1);
    screen.WriteText(Pattern(80));
    screen.NewLine();
    // From row 10 the full row takes the cursor to 11 and NewLine to 12. From row 24 NewLine
    // scrolls once. On row 25 it carries out the waiting scroll and then its own, so both end with
    // the text on row 23 and the cursor on 25.
    const int textRow = row < 24 ? row : 23;
    EXPECT_EQ(VisibleRow(screen, textRow), Pattern(80)) << "row " << row;
    EXPECT_EQ(screen.CursorPosition(), (CursorPos{textRow + 2, 1})) << "row " << row;
  }
}

// --- NextZone --------------------------------------------------------------

struct ZoneCase {
  int row, column;
  CursorPos cursor;
  int blanks;  // written from the start column; 0 for a NewLine
};

class NextZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(NextZone, WritesBlanksToTheZoneOrEndsTheLine) {
  const ZoneCase& c = GetParam();
  TextScreen screen;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    screen.MoveCursor(row, 1);
    // Filling row 25 leaves a wrap pending; the move to the start position ends it, so no row is
    // lost to a scroll before NextZone runs.
    screen.WriteText(std::string(80, 'x'));
  }
  screen.SetColours(3, 1);
  screen.MoveCursor(c.row, c.column);

  screen.NextZone();

  EXPECT_EQ(screen.CursorPosition(), c.cursor);
  std::string expected(80, 'x');
  expected.replace(static_cast<std::size_t>(c.column - 1), static_cast<std::size_t>(c.blanks),
                   std::string(static_cast<std::size_t>(c.blanks), ' '));
  // A line end on row 25 scrolls, so the row under test is then found on row 24.
  const bool scrolled = c.row == 25 && c.blanks == 0;
  EXPECT_EQ(RowText(screen, scrolled ? 24 : c.row), expected);
  if (c.blanks > 0) {
    EXPECT_EQ(BackgroundRow(screen, c.row)[static_cast<std::size_t>(c.column - 1)], '1');
    // Index of the last blank, counted from 0: 5 blanks from column 10 end at column 14, index 10
    // + 5 - 2 = 13.
    EXPECT_EQ(BackgroundRow(screen, c.row)[static_cast<std::size_t>(c.column + c.blanks - 2)], '1');
  }
}

// The blanks run to the next zone start: from column 10 that is 15 - 10 = 5. A zone after the one
// at column 57 would begin at 71 and need cells up to 84, so from column 57 on the call ends the
// line.
INSTANTIATE_TEST_SUITE_P(TextScreen, NextZone,
                         ::testing::Values(ZoneCase{5, 1, {5, 15}, 14}, ZoneCase{5, 10, {5, 15}, 5},
                                           ZoneCase{5, 15, {5, 29}, 14},
                                           ZoneCase{5, 43, {5, 57}, 14},
                                           ZoneCase{5, 56, {5, 57}, 1}, ZoneCase{5, 57, {6, 1}, 0},
                                           ZoneCase{5, 70, {6, 1}, 0}, ZoneCase{5, 80, {6, 1}, 0},
                                           ZoneCase{25, 57, {25, 1}, 0}));

// The fifth name starts at column 57, in the last zone, so the call after it ends the row and the
// sixth name opens row 2.
TEST(TextScreenNextZone, FiveShortNamesStandOnARow) {
  TextScreen screen;
  for (const char* name : {"A.TXT", "BB.KOR", "CCCCCCCC.ASC", "D", "EEEE.TXT", "F.TXT"}) {
    screen.WriteText(name);
    screen.NextZone();
  }
  EXPECT_EQ(VisibleRow(screen, 1),
            "A.TXT         BB.KOR        CCCCCCCC.ASC  D             EEEE.TXT");
  EXPECT_EQ(VisibleRow(screen, 2), "F.TXT");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{2, 15}));
}

TEST(TextScreenNextZone, WhileWrapPendingScrollsThenCountsFromColumn1) {
  TextScreen screen;
  MarkRows(screen);
  screen.MoveCursor(25, 1);
  screen.WriteText(Pattern(80));

  // Counted from column 80, where the cursor waits, the call would end the line and leave column
  // 1. It scrolls first and then writes 14 blanks from column 1, which gives column 15.
  screen.NextZone();

  EXPECT_FALSE(WrapPending(screen));
  EXPECT_EQ(VisibleRow(screen, 1), Mark(2));
  EXPECT_EQ(VisibleRow(screen, 24), Pattern(80));
  EXPECT_EQ(VisibleRow(screen, 25), "");
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 15}));
}

// --- Colours ---------------------------------------------------------------

TEST(TextScreenColours, ForegroundAloneKeepsTheBackground) {
  TextScreen screen;
  screen.SetColours(7, 1);
  screen.SetColours(14);
  screen.WriteText("ab");
  EXPECT_EQ(screen.Cell(1, 1), (ScreenCell{'a', 14, 1}));
  EXPECT_EQ(screen.Cell(1, 3), (ScreenCell{32, 7, 0}));  // untouched cells keep theirs
}

TEST(TextScreenColours, ClearPaintsEveryCellAndKeepsCursorVisibility) {
  TextScreen screen;
  screen.WriteText("old");
  screen.SetCursorVisible(true);
  screen.SetColours(7, 1);
  screen.MoveCursor(12, 40);

  // The clear paints in the current colours and takes the cursor home from (12, 40) without hiding
  // it.
  screen.ClearScreen();

  for (int row = 1; row <= TextScreen::kRows; ++row) {
    EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
    EXPECT_EQ(ForegroundRow(screen, row), std::string(80, '7'));
    EXPECT_EQ(BackgroundRow(screen, row), std::string(80, '1'));
  }
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{1, 1}));
  EXPECT_TRUE(screen.CursorVisible());
}

TEST(TextScreenColours, BrightBackgroundsActAsDarkAndBlinkingForegroundsAreKept) {
  TextScreen screen;
  // Bright backgrounds lose 8: 15 becomes 7 and 9 becomes 1. The foreground is kept whole, 31
  // here.
  screen.SetColours(31, 15);
  EXPECT_EQ(screen.Background(), 7);
  EXPECT_EQ(screen.Foreground(), 31);
  screen.SetColours(0, 9);
  EXPECT_EQ(screen.Background(), 1);
}

TEST(TextScreenColours, OutOfRangeStopsWithError5AndChangesNothing) {
  struct Case {
    int foreground, background;
  };
  // Valid are foregrounds 0 to 31 and backgrounds 0 to 15. {7, 16} has a good foreground and a bad
  // background: both must be checked before either is stored, or the foreground would already be
  // 7.
  for (const Case c : {Case{32, 0}, Case{-1, 0}, Case{7, 16}, Case{7, -1}, Case{40, 20}}) {
    TextScreen screen;
    screen.SetColours(2, 1);
    const Stop stop = StopOf([&] { screen.SetColours(c.foreground, c.background); });
    EXPECT_EQ(stop.number, err::kIllegalFunctionCall) << c.foreground << "/" << c.background;
    EXPECT_EQ(screen.Foreground(), 2);
    EXPECT_EQ(screen.Background(), 1);
  }
  TextScreen screen;
  EXPECT_EQ(StopOf([&] { screen.SetColours(32); }).number, err::kIllegalFunctionCall);
}

TEST(TextScreenColours, StopNamesTheLineOfTheCall) {
  TextScreen screen;
  // __LINE__ gives the line it is written on, so the call has to share that line; breaking the
  // statement in two may fail the test.
  EXPECT_EQ(StopOf([&] { screen.SetColours(99); }).line, __LINE__);
  EXPECT_EQ(StopOf([&] { screen.SetColours(1, 99); }).line, __LINE__);
}

// --- Cursor and cell reads ---------------------------------------------------

TEST(TextScreenRanges, MoveCursorAndCharAtOutsideTheScreenStopWithError5) {
  struct Case {
    int row, column;
  };
  TextScreen screen;
  screen.MoveCursor(4, 4);
  // Just outside each edge, then both values far off. One screen serves the whole loop, so the
  // check after it shows that the refused moves left the cursor at (4, 4).
  for (const Case c : {Case{0, 1}, Case{26, 1}, Case{1, 0}, Case{1, 81}, Case{-3, 200}}) {
    EXPECT_EQ(StopOf([&] { screen.MoveCursor(c.row, c.column); }).number,
              err::kIllegalFunctionCall);
    EXPECT_EQ(StopOf([&] { static_cast<void>(screen.CharAt(c.row, c.column)); }).number,
              err::kIllegalFunctionCall);
  }
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{4, 4}));
  EXPECT_EQ(StopOf([&] { screen.MoveCursor(0, 0); }).line, __LINE__);
  EXPECT_EQ(StopOf([&] { static_cast<void>(screen.CharAt(0, 0)); }).line, __LINE__);
  EXPECT_NO_THROW(screen.MoveCursor(25, 80));
  EXPECT_EQ(screen.CharAt(25, 80), 32);
}

// --- Observer ----------------------------------------------------------------

// Records the cursor as the observer saw it at its last notification.
class SnapshotObserver : public test::RecordingObserver {
 public:
  void ScreenChanged(const TextScreen& screen) override {
    // The base class does the counting that the tests read as `changes`; without this call the
    // count would stand still.
    RecordingObserver::ScreenChanged(screen);
    seen = screen.CursorPosition();
    seenRow25 = RowText(screen, 25);
  }
  CursorPos seen{0, 0};
  std::string seenRow25;
};

TEST(TextScreenObserver, IsToldAfterEveryChangeWithTheFinalState) {
  TextScreen screen;
  SnapshotObserver observer;
  screen.SetObserver(&observer);

  screen.MoveCursor(25, 79);
  screen.WriteText("abc");  // scrolls by the fit rule, then writes
  EXPECT_EQ(observer.seen, (CursorPos{25, 4}));
  EXPECT_EQ(observer.seenRow25.substr(0, 3), "abc");

  // Order matters: the entries share one screen, and an operation is told only if it changes
  // something. The clear leaves the cursor at (1, 1), so the move to (2, 2) is a real one, and the
  // last entry flips the visibility whatever it was.
  const struct {
    const char* name;
    void (*operation)(TextScreen&);
  } changing[] = {
      {"ClearScreen", [](TextScreen& s) { s.ClearScreen(); }},
      {"MoveCursor", [](TextScreen& s) { s.MoveCursor(2, 2); }},
      {"WriteText", [](TextScreen& s) { s.WriteText("x"); }},
      {"WriteTextUnfitted", [](TextScreen& s) { s.WriteTextUnfitted("x"); }},
      {"NewLine", [](TextScreen& s) { s.NewLine(); }},
      {"NextZone", [](TextScreen& s) { s.NextZone(); }},
      {"SetCursorVisible", [](TextScreen& s) { s.SetCursorVisible(!s.CursorVisible()); }},
  };
  for (const auto& op : changing) {
    const int before = observer.changes;
    op.operation(screen);
    EXPECT_GT(observer.changes, before) << op.name;
    EXPECT_EQ(observer.seen, screen.CursorPosition()) << op.name;
  }
}

TEST(TextScreenObserver, IsNotToldWhenNothingChanged) {
  TextScreen screen;
  test::RecordingObserver observer;
  screen.SetObserver(&observer);
  screen.SetColours(3, 1);
  screen.WriteText("");
  // The cursor of a new screen is hidden already, so this sets what holds.
  screen.SetCursorVisible(false);
  static_cast<void>(screen.CharAt(1, 1));
  static_cast<void>(screen.CursorPosition());
  EXPECT_EQ(observer.changes, 0);
}

// A move to where the cursor stands changes nothing, unless the observer has
// not seen the screen yet or a wrap is pending, which the move ends.
TEST(TextScreenObserver, AMoveToWhereTheCursorStandsIsToldOnlyWhenItChangesSomething) {
  TextScreen screen;
  test::RecordingObserver observer;
  screen.SetObserver(&observer);
  screen.MoveCursor(1, 1);
  EXPECT_EQ(observer.changes, 1) << "a new observer has seen nothing yet";
  screen.MoveCursor(1, 1);
  EXPECT_EQ(observer.changes, 1);
  screen.MoveCursor(3, 4);
  screen.MoveCursor(3, 4);
  EXPECT_EQ(observer.changes, 2);

  screen.MoveCursor(25, 80);
  screen.WriteText("x");  // fills the last cell: the scroll waits
  ASSERT_EQ(screen.CursorPosition(), (CursorPos{25, 0}));
  const int before = observer.changes;
  // The same cell again, but the position changes from (25, 0) to (25, 80): without a notice the
  // observer would still show a pending wrap.
  screen.MoveCursor(25, 80);
  EXPECT_EQ(observer.changes, before + 1);
  EXPECT_EQ(screen.CursorPosition(), (CursorPos{25, 80}));
}

// A run that ends on a cleared screen clears the window once more in the
// terminal's own colours: Cleared() must hold only while every cell is the
// same blank.
TEST(TextScreenCleared, HoldsFromAClearUntilACellIsWrittenOrScrolled) {
  struct Case {
    const char* name;
    void (*operation)(TextScreen&);
    bool cleared;
  };
  // Cleared() goes by what was done, not by how the cells look: writing one blank ends it although
  // the cell shows a blank as before, while new colours, which paint nothing, do not. A line end
  // ends it only where it scrolls.
  const Case cases[] = {
      {"nothing", [](TextScreen&) {}, true},
      {"new colours", [](TextScreen& s) { s.SetColours(14, 1); }, true},
      {"a move", [](TextScreen& s) { s.MoveCursor(12, 40); }, true},
      {"the cursor shown", [](TextScreen& s) { s.SetCursorVisible(true); }, true},
      {"an empty text", [](TextScreen& s) { s.WriteText(""); }, true},
      {"a line end above the bottom", [](TextScreen& s) { s.NewLine(); }, true},
      {"a blank", [](TextScreen& s) { s.WriteText(" "); }, false},
      {"a text", [](TextScreen& s) { s.WriteTextUnfitted("ab"); }, false},
      {"blanks up to the next zone", [](TextScreen& s) { s.NextZone(); }, false},
      {"a line end at the bottom",
       [](TextScreen& s) {
         s.MoveCursor(25, 1);
         s.NewLine();
       },
       false},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    EXPECT_FALSE(screen.Cleared()) << "a new screen was never cleared";
    screen.WriteText("x");
    screen.ClearScreen();
    c.operation(screen);
    EXPECT_EQ(screen.Cleared(), c.cleared) << c.name;
    if (screen.Cleared()) {
      for (int row = 1; row <= TextScreen::kRows; ++row) {
        EXPECT_EQ(screen.Row(row), screen.Row(1)) << c.name << ", row " << row;
      }
    }
  }
}

TEST(TextScreenObserver, BeepGoesToTheObserverAndLeavesTheScreen) {
  TextScreen screen;
  screen.WriteText("abc");
  test::RecordingObserver observer;
  screen.SetObserver(&observer);
  screen.Beep();
  EXPECT_EQ(observer.beeps, 1);
  EXPECT_EQ(observer.changes, 0);
  EXPECT_EQ(VisibleRow(screen, 1), "abc");
  // Without an observer a beep has nowhere to go and must pass quietly.
  screen.SetObserver(nullptr);
  EXPECT_NO_THROW(screen.Beep());
}

// Keeps the rows named at the last notification.
class TouchedRowsObserver : public test::RecordingObserver {
 public:
  void ScreenChanged(const TextScreen& screen) override {
    RecordingObserver::ScreenChanged(screen);
    // Read during the notice: the set covers only what happened since the last one, and the next
    // notice brings a new set.
    seen = screen.TouchedRows();
  }
  RowSet seen = 0;
};

TEST(TextScreenObserver, IsToldExactlyTheRowsAnOperationChanged) {
  struct Case {
    const char* name;
    int row;
    int column;
    void (*operation)(TextScreen&);
    RowSet touched;
  };
  // A row counts when its cells were written or moved, not when the cursor passes through it. 81
  // bytes from (7, 70) put 11 in row 7 and 70 in row 8. Three bytes from (25, 78) just fit and
  // touch row 25 alone; a fourth makes the screen scroll, which touches all rows.
  const Case cases[] = {
      {"a text in its row", 3, 5, [](TextScreen& s) { s.WriteText("abc"); }, RowBit(3)},
      {"a text over two rows", 7, 70, [](TextScreen& s) { s.WriteText(Pattern(81)); },
       RowBit(7) | RowBit(8)},
      {"the fit rule starts on the next row", 10, 75,
       [](TextScreen& s) { s.WriteText("abcdefgh"); }, RowBit(11)},
      {"a text up to the last cell", 25, 78, [](TextScreen& s) { s.WriteText("xyz"); }, RowBit(25)},
      {"a text past the last cell scrolls", 25, 78, [](TextScreen& s) { s.WriteText("wxyz"); },
       kAllRows},
      {"blanks up to the next zone", 6, 1, [](TextScreen& s) { s.NextZone(); }, RowBit(6)},
      {"a zone that does not fit", 6, 60, [](TextScreen& s) { s.NextZone(); }, 0},
      {"a line end above the bottom", 5, 9, [](TextScreen& s) { s.NewLine(); }, 0},
      {"a line end at the bottom scrolls", 25, 9, [](TextScreen& s) { s.NewLine(); }, kAllRows},
      {"a move", 5, 9, [](TextScreen& s) { s.MoveCursor(20, 20); }, 0},
      {"the cursor shown", 5, 9, [](TextScreen& s) { s.SetCursorVisible(true); }, 0},
      {"a clear", 5, 9, [](TextScreen& s) { s.ClearScreen(); }, kAllRows},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    TouchedRowsObserver observer;
    screen.SetObserver(&observer);
    // Uses up the first notice to the new observer, which names all rows, so that the case's own
    // set can be seen alone.
    screen.MoveCursor(c.row, c.column);
    EXPECT_EQ(observer.seen, kAllRows) << c.name << ": a new observer has seen no row yet";
    const int before = observer.changes;
    c.operation(screen);
    // Stops here if the count is off: without a new notice `seen` would still hold the rows of the
    // move. A scroll and the write after it make one notice, not two.
    ASSERT_EQ(observer.changes, before + 1) << c.name;
    EXPECT_EQ(observer.seen, c.touched) << c.name;
    // Flipping rather than setting makes it a change even after the case that shows the cursor.
    screen.SetCursorVisible(!screen.CursorVisible());  // touches no row
    EXPECT_EQ(observer.seen, 0u) << c.name << ": the rows were told";
  }
}

}  // namespace
}  // namespace kk
