/*
 * Drives the layout questions on row 25 with scripted keys and checks the column ranges that end
 * up in a ConversionJob. A test builds its whole key script first, EnterLayout consumes it through
 * Enter, and the test then reads the job, the screen rows and the number of keys left over. A
 * script that is too short ends the call with InputClosed, which lets a test look at the screen in
 * the middle of a question. Enter does not reset job_, so tests that call it repeatedly do so
 * themselves where old columns could hide a mistake.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_fixture.h"
#include "dialogue/phases.h"

namespace kk {
namespace {

using test::DialogueFixture;
using test::Line;
using test::Padded;
using test::Runs;

// The literal is split after \x81 because a hex escape takes in every hex digit that follows, and
// the "c" of "cken" is one. The text fills 67 cells, one per byte.
constexpr std::string_view kSkipQuestion =
    "Jede zweite Zeile l\x94schen? Dr\x81"
    "cken Sie <J>a oder <N>ein bzw. Enter.";

// Valid bounds for every field after the point number's: 3-4, 5-6, 7-8.
std::string LaterFields() {
  // Each pair ascends, so no question is repeated and exactly six lines are consumed.
  return Line("3") + Line("4") + Line("5") + Line("6") + Line("7") + Line("8");
}

class LayoutEntry : public DialogueFixture {
 protected:
  // Rows 1-24 hold a pattern that the questions on row 25 must not touch.
  void SetUp() override {
    DialogueFixture::SetUp();
    for (int row = 1; row <= 24; ++row) {
      screen.MoveCursor(row, 1);
      screen.WriteText("Zeile " + std::to_string(row));
    }
    // Taken after the last write, so the snapshot holds the finished pattern; row 1 is at index 0.
    for (int row = 1; row <= 24; ++row) before_.push_back(Row(row));
  }
  void Enter(std::string_view keys) { EnterLayout(Services(keys), job_); }
  void ExpectPreviewKept() {
    for (int row = 1; row <= 24; ++row)
      EXPECT_EQ(Row(row), before_[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }

  ConversionJob job_;
  std::vector<std::string> before_;
};

TEST_F(LayoutEntry, WholeEntryFillsTheLayoutAndLeavesRow25Blank) {
  // One key for the skip question, then first and last column for point number, easting, northing
  // and height, in that order.
  Enter("j" + Line("1") + Line("8") + Line("10") + Line("21") + Line("23") + Line("34") +
        Line("36") + Line("45"));
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_TRUE(job_.everySecondLine);
  const FieldLayout expected{{1, 8}, {10, 21}, {23, 34}, {36, 45}};
  EXPECT_EQ(job_.layout, expected);
  EXPECT_EQ(Row(25), Padded(""));
  EXPECT_EQ(screen.Foreground(), 14);
  EXPECT_EQ(screen.CursorPosition().column, 0);  // a wrap is pending
  ExpectPreviewKept();
}

TEST_F(LayoutEntry, SkipQuestionIsShownInYellowAndItsKeyIsNotEchoed) {
  EXPECT_THROW(Enter(""), InputClosed);
  EXPECT_EQ(Row(25), Padded(kSkipQuestion));
  // Runs spells colours as hex digits: "e" is 14, yellow. 67 cells of question and 13 untouched
  // cells make up the 80 of the row.
  EXPECT_EQ(Foregrounds(25), Runs({{'e', 67}, {'7', 13}}));
  EXPECT_EQ(Backgrounds(25), Runs({{'0', 80}}));

  EXPECT_THROW(Enter("j"), InputClosed);
  EXPECT_EQ(Row(25), Padded("Anfang der Punktnummer: "));
  EXPECT_EQ(Foregrounds(25).substr(0, 24), Runs({{'e', 24}}));
  ExpectPreviewKept();
}

TEST_F(LayoutEntry, OnlyJAnswersYesToTheSkipQuestion) {
  const struct {
    // A string and not a char pointer, so that the NUL key in the last case stays one character
    // long.
    std::string key;
    bool skip;
  } cases[] = {{"j", true},   {"J", true},     {"n", false}, {"N", false},
               {"\r", false}, {"\x1B", false}, {"x", false}, {std::string(1, '\0'), false}};
  for (const auto& c : cases) {
    // Preset to the opposite of the expected answer; a field that was left unwritten would fail
    // the check.
    job_.everySecondLine = !c.skip;
    Enter(c.key + Line("1") + Line("2") + LaterFields());
    EXPECT_EQ(job_.everySecondLine, c.skip) << int(static_cast<unsigned char>(c.key[0]));
    EXPECT_EQ(KeysLeft(), 0u);
  }
}

TEST_F(LayoutEntry, TypedNumbersBecomeColumnsRoundedHalfToEven) {
  // The height's first column has no repeat rule, so any value can be tried there.
  const struct {
    std::string typed;
    std::int16_t column;
  } cases[] = {
      {"12.5", 12},    {"13.5", 14}, {"2.5", 2},      {"-2.5", -2},     {"0.5", 0},
      {"7,9", 7},      {"abc", 0},   {"", 0},         {"-3", -3},       {"1E1", 10},
      {"&H10", 16},    {"   5", 5},  {"12.4999", 12}, {"32767", 32767}, {"-32768", -32768},
      {"  42abc", 42}, {"-0.5", 0},  {"1.5E2", 150},  {"&B101", 5},     {"  12  ", 12},
      {"\t\n8", 8},
  };
  for (const auto& c : cases) {
    // Without the reset, a column left by the case before could pass for the result of this one.
    job_ = {};
    Enter("n" + Line("1") + Line("2") + Line("3") + Line("4") + Line("5") + Line("6") +
          Line(c.typed) + Line("0"));
    EXPECT_EQ(job_.layout.height.first, c.column) << c.typed;
    EXPECT_EQ(KeysLeft(), 0u) << c.typed;
  }
}

TEST_F(LayoutEntry, NumbersOutsideSixteenBitsKeepThePreviousColumn) {
  // 32767.5 rounds to the even 32768, which no longer fits.
  for (const std::string typed : {"40000", "-32769", "32767.5", "1E400"}) {
    job_ = {};
    Enter("n" + Line("1") + Line("2") + Line("3") + Line("4") + Line("5") + Line("6") +
          Line(typed) + Line("9"));
    EXPECT_EQ(job_.layout.height.first, 0) << typed;
    // The 9 arrives as the last column, so the refused number used up its line and the first
    // column was not asked again.
    EXPECT_EQ(job_.layout.height.last, 9) << typed;
  }
}

TEST_F(LayoutEntry, LastColumnIsAskedAgainUntilItLiesBehindTheFirst) {
  // After the first column 5, the answers 5 and 3 are both refused, since equal is not enough, and
  // 12 is taken.
  Enter("n" + Line("5") + Line("5") + Line("3") + Line("12") + LaterFields());
  EXPECT_EQ(KeysLeft(), 0u);
  const FieldLayout expected{{5, 12}, {3, 4}, {5, 6}, {7, 8}};
  EXPECT_EQ(job_.layout, expected);
}

TEST_F(LayoutEntry, RepeatedQuestionStandsAloneOnACleanedRow) {
  // The script ends while the question stands for the second time, before an answer to it is
  // typed.
  EXPECT_THROW(Enter("n" + Line("5") + Line("3")), InputClosed);
  EXPECT_EQ(Row(25), Padded("Ende der Punktnummer: "));
  ExpectPreviewKept();
}

TEST_F(LayoutEntry, RepeatRuleHoldsForEastingAndNorthingButNotHeight) {
  // Easting refuses 9 after 9 and takes 10; northing refuses 15 after 20 and takes 21; height
  // keeps 30 to 20 although it runs backwards.
  Enter("n" + Line("1") + Line("2") + Line("9") + Line("9") + Line("10") + Line("20") + Line("15") +
        Line("21") + Line("30") + Line("20"));
  EXPECT_EQ(KeysLeft(), 0u);
  const FieldLayout expected{{1, 2}, {9, 10}, {20, 21}, {30, 20}};
  EXPECT_EQ(job_.layout, expected);
}

TEST_F(LayoutEntry, OutOfRangeRepeatKeepsThePreviousAttempt) {
  // 40000 as a first column leaves it at 0; as a repeated last column it keeps
  // the 3 of the attempt before, so the question comes once more.
  Enter("n" + Line("40000") + Line("7") + LaterFields());
  EXPECT_EQ(job_.layout.pointNumber, (ColumnRange{0, 7}));
  job_ = {};
  Enter("n" + Line("5") + Line("3") + Line("40000") + Line("9") + LaterFields());
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_EQ(job_.layout.pointNumber, (ColumnRange{5, 9}));

  // Behind a negative first column a fallback to 0 would be accepted; the kept
  // -5 of the attempt before is not, so the question comes once more.
  job_ = {};
  Enter("n" + Line("-5") + Line("-5") + Line("40000") + Line("9") + LaterFields());
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_EQ(job_.layout.pointNumber, (ColumnRange{-5, 9}));
  // Had the point number ended one answer early, the 9 would have slipped into the easting.
  EXPECT_EQ(job_.layout.easting, (ColumnRange{3, 4}));
}

TEST_F(LayoutEntry, ZeroNegativeAndFarColumnsAreAccepted) {
  // Zero passes as a last column here because it lies behind -4, and 200 to 300 shows that the
  // screen width is no limit.
  Enter("n" + Line("-4") + Line("0") + Line("200") + Line("300") + Line("0") + Line("1") +
        Line("0") + Line("0"));
  EXPECT_EQ(KeysLeft(), 0u);
  const FieldLayout expected{{-4, 0}, {200, 300}, {0, 1}, {0, 0}};
  EXPECT_EQ(job_.layout, expected);
}

}  // namespace
}  // namespace kk
