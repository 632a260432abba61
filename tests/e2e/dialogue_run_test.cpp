// Whole runs of the real program as a user sees them: typed keys in, screens
// and files out. The same runs drive the Linux program and, under Wine, the
// Windows one.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "e2e/held_write.h"
#include "e2e/point_1001.h"
#include "e2e/pty_session.h"
#include "e2e/vterm_screen.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ChildEnd;
using e2e::kKor1001;
using e2e::kLayoutKeys;
using e2e::kPoint1001;
using e2e::PtySession;
using test::TempFolder;

// A second point, in the same columns.
constexpr const char* kPointP17 = "P17       -52.5         0           -0.0004\r\n";
// The height -0.0004 rounds to zero at three decimals and keeps its minus sign, so the record ends
// in "-0.000". The ASC form below has four decimals and still shows the 4.
constexpr const char* kKorP17 = "         P17           -52.500          0.000     -0.000\r\n";
// Each of the four fields is 12 characters wide. 4512345.6780 fills its field completely, which is
// why the next coordinate follows without a blank.
constexpr const char* kAsc1001 = "1001        4512345.67805412345.6700    123.4000\r\n";
constexpr const char* kAscP17 = "P17             -52.5000      0.0000     -0.0004\r\n";

// Rows count from 1. Searching backwards from position 0 can match at the start of the row alone,
// so whatever stands to the right of `text` is not compared.
bool RowStartsWith(const PtySession& program, int row, const std::string& text) {
  return program.Screen().RowText(row).rfind(text, 0) == 0;
}

// Goes through the dialogue prompt by prompt. Waiting for a text before looking at the screen
// matters, because the program draws in its own time and an early look would find the former
// screen.
TEST(WholeRun, TypicalKorRunFromTheFirstToTheClosingScreen) {
  TempFolder folder;
  folder.Write("IN.TXT", std::string(kPoint1001) + kPointP17);
  // The input has to be in the folder before the program starts, since the first screen already
  // lists it on row 4.
  PtySession program(folder.Path());

  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  EXPECT_TRUE(RowStartsWith(program, 1, "-=-=-=- Koordinatendateien nach CARD/1 konvertieren"));
  EXPECT_TRUE(RowStartsWith(program, 4, "IN.TXT"));
  EXPECT_EQ(program.Screen().Foreground(4, 1), 3);  // the file list in cyan

  // "\r" is the Enter key that ends a typed name. The menu and question keys further down are
  // single keys without Enter.
  program.Type("IN.TXT\r");
  ASSERT_TRUE(program.WaitForText("   <K>OR-Datei (für DXF-Dateien)"));
  program.Type("k");
  ASSERT_TRUE(program.WaitForText("neue Datei: "));
  program.Type("OUT\r");  // no dot: the format's extension is added

  // The preview: ruler, the two lines with their guide marks, the question.
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  EXPECT_TRUE(RowStartsWith(program, 2, "1234567890123456789012345678901234567890"));
  EXPECT_TRUE(RowStartsWith(program, 3, "1001 | | │4512345.678| |5412345.67 |123.4|"))
      << program.Screen().RowText(3);
  EXPECT_EQ(program.Screen().Foreground(3, 6), 1);  // a mark in blue
  EXPECT_EQ(program.Screen().Foreground(25, 1), 14);

  program.Type("n");
  program.Type(kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  EXPECT_TRUE(RowStartsWith(program, 3, "1001 | | │"));  // the preview stays in view
  // Read while the comparison question is still open, so the new file must be complete on disk by
  // then and not just at the end of the run.
  EXPECT_EQ(test::ReadWhole(folder / "OUT.KOR"), std::string(kKor1001) + kKorP17);

  program.Type("j");
  ASSERT_TRUE(program.WaitForText("Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)"));
  EXPECT_TRUE(RowStartsWith(program, 1, "1001      4512345.678"));
  EXPECT_TRUE(RowStartsWith(program, 2, "        1001       4512345.678"));
  EXPECT_EQ(program.Screen().Background(1, 79), 0);  // old line on black
  EXPECT_EQ(program.Screen().Background(2, 79), 1);  // new line on blue, full width
  // Old and new lines alternate: point i, counted from 0, has its old line on row 2i+1 and its new
  // one on row 2i+2. The second point's new line is therefore on row 4.
  EXPECT_TRUE(RowStartsWith(program, 4, "         P17           -52.500"));
  EXPECT_EQ(program.Screen().Foreground(25, 1), 14);

  program.Type("x");  // the last key
  const e2e::ChildEnd end = program.WaitForExit();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
  // The session's screen can still be read after the program has ended. A normal end leaves all 25
  // rows blank.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(program.Screen().RowText(row).find_first_not_of(' '), std::string::npos) << row;
  }
}

TEST(WholeRun, AscRunDroppingEveryOtherLineAppendsToAnExistingFile) {
  TempFolder folder;
  folder.Write("IN.TXT", std::string(kPoint1001) + "dropped line one\r\n" + kPointP17 +
                             "dropped line two\r\n");
  folder.Write("OUT.ASC", "OLD        1.0000      2.0000      3.0000\r\n");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  // Keys may be typed ahead: the name, Enter, and then "a", which picks the ASC format in the
  // menu.
  program.Type("IN.TXT\ra");
  ASSERT_TRUE(program.WaitForText("neue Datei: "));
  // "OUT" becomes OUT.ASC, which exists already, so the overwrite question has to come before the
  // preview.
  program.Type("OUT\r");
  ASSERT_TRUE(program.WaitForText("Datei <Ü>berschreiben oder <A>nhängen?"));
  EXPECT_TRUE(RowStartsWith(program, 12, "Datei <Ü>berschreiben"));
  EXPECT_EQ(program.Screen().Foreground(12, 1), 12);  // light red
  // Here "a" means append. The same key chose the format before, so the wait for the question
  // decides what it answers.
  program.Type("a");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  program.Type("J");
  program.Type(kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  program.Type("n");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_EQ(test::ReadWhole(folder / "OUT.ASC"),
            std::string("OLD        1.0000      2.0000      3.0000\r\n") + kAsc1001 + kAscP17);
}

// The key ü arrives as two bytes in UTF-8 and has to count as one answer. The small letter is
// tried here, the capital one in the test with error 75.
TEST(WholeRun, UmlautKeyOverwritesTheExistingFile) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  folder.Write("OUT.KOR", "former content that must go\r\n");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rkOUT\r");
  ASSERT_TRUE(program.WaitForText("<Esc> = Abbruch"));
  program.Type("\xC3\xBC");  // ü as the terminal sends it
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  program.Type("n");
  program.Type(kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  // Enter alone at the comparison question ends the run with status 0, without showing the
  // comparison.
  program.Type("\r");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_EQ(test::ReadWhole(folder / "OUT.KOR"), kKor1001);
}

TEST(WholeRun, MissingInputFileLeavesItsMessageOnTheScreen) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("NOSUCH.TXT\r");
  const e2e::ChildEnd end = program.WaitForExitAfterTheMessage();
  EXPECT_EQ(end.status, 53);
  EXPECT_GE(program.Screen().Bells(), 1);
  // Banner, list, the prompt with the typed name and the message below it.
  EXPECT_TRUE(RowStartsWith(program, 1, "-=-=-=- Koordinatendateien"));
  EXPECT_TRUE(RowStartsWith(program, 6, "Dateiname eingeben: NOSUCH.TXT"));
  EXPECT_TRUE(RowStartsWith(program, 7, "Datei nicht da!"));
  EXPECT_EQ(program.Screen().Foreground(7, 1), 14);
}

// A file dropped on the program, or named after it: the dialogue lists that
// file's folder and has its name typed; Enter takes it, Backspace edits it.
TEST(StartFile, TheDialogueStartsInItsFolderWithItsNameTyped) {
  TempFolder folder;
  folder.Write("TOP.TXT", kPoint1001);
  folder.MakeFolder("mess");
  folder.Write("mess/IN.TXT", std::string(kPoint1001) + kPointP17);
  e2e::PtyStart start;
  start.arguments = {"mess/IN.TXT"};
  PtySession program(folder.Path(), start);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: IN.TXT"));
  EXPECT_TRUE(RowStartsWith(program, 4, "IN.TXT"));
  EXPECT_FALSE(program.Screen().Shows("TOP.TXT"));
  program.Type("\r");
  ASSERT_TRUE(program.WaitForText("   <K>OR-Datei (für DXF-Dateien)"));
  program.Type("kOUT\rn");
  program.Type(kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  program.Type("n");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_EQ(test::ReadWhole(folder / "mess/OUT.KOR"), std::string(kKor1001) + kKorP17);
  EXPECT_FALSE(test::Exists(folder / "OUT.KOR"));
}

TEST(StartFile, AFolderIsTheFolderToStartIn) {
  TempFolder folder;
  folder.Write("TOP.TXT", kPoint1001);
  folder.MakeFolder("mess");
  folder.Write("mess/IN.TXT", kPoint1001);
  e2e::PtyStart start;
  start.arguments = {"mess"};
  PtySession program(folder.Path(), start);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  EXPECT_TRUE(RowStartsWith(program, 4, "IN.TXT"));
  EXPECT_FALSE(program.Screen().Shows("TOP.TXT"));
  EXPECT_EQ(program.Screen().RowText(6).find_first_not_of(' ', 20), std::string::npos)
      << "nothing typed: " << program.Screen().RowText(6);
  program.Type("IN.TXT\r\x1b");
  EXPECT_EQ(program.WaitForExit().status, 0);
}

TEST(StartFile, ItsTypedNameIsEditedAsTypedKeys) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  e2e::PtyStart start;
  start.arguments = {"IN.DAT"};
  PtySession program(folder.Path(), start);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: IN.DAT"));
  program.Type("\b\b\bTXT\r");
  ASSERT_TRUE(program.WaitForText("Welches Format?"));
  program.Type("\x1b");
  // Esc at the format menu ends at once, also in a console of its own.
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_FALSE(program.Screen().Shows("Weiter mit einer Taste"));
}

// Under Wine the program's console is its own, as after a double-click in
// Explorer (the window would close with the program): a stop message stays
// until a key is pressed, with a line that says so. On Linux the run ends.
TEST(WholeRun, AConsoleOfItsOwnWaitsForAKeyAfterAMessage) {
  TempFolder folder;
  folder.Write("EMPTY.TXT", "");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("EMPTY.TXT\rkOUT\r");
  if (!e2e::ProgramUnderTest().UnderWine()) {
    EXPECT_EQ(program.WaitForExit().status, 62);
    EXPECT_FALSE(program.Screen().Shows("Weiter mit einer Taste"));
    return;
  }
  ASSERT_TRUE(program.WaitForText("Weiter mit einer Taste \u2026"));
  EXPECT_TRUE(RowStartsWith(program, 4, "Weiter mit einer Taste"));
  EXPECT_TRUE(RowStartsWith(program, 3, "Error 62 at pgm-ctr: "));
  // It waits for the key: nothing else can end it now.
  EXPECT_FALSE(program.WaitForExitUnread(std::chrono::milliseconds(0)));
  program.Type("\r");
  EXPECT_EQ(program.WaitForExit().status, 62);
}

TEST(WholeRun, EscAtTheFormatMenuLeavesNoFile) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\r");
  ASSERT_TRUE(program.WaitForText("Welches Format?"));
  program.Type("\x1b");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_FALSE(program.Screen().Shows("Welches Format?"));  // cleared
  // Counting the folder's entries catches a stray file under any name, which a check for one
  // expected output name would miss.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);  // only IN.TXT
}

TEST(WholeRun, EmptyInputEndsWithTheStopMessageOnRowThree) {
  TempFolder folder;
  folder.Write("EMPTY.TXT", "");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("EMPTY.TXT\rkOUT\r");
  EXPECT_EQ(program.WaitForExitAfterTheMessage().status, 62);
  const std::string row3 = program.Screen().RowText(3);
  const std::string head = "Error 62 at pgm-ctr: ";
  ASSERT_EQ(row3.rfind(head, 0), 0u) << row3;
  const std::size_t digits = row3.find_first_not_of("0123456789", head.size());
  EXPECT_GT(digits, head.size()) << "a position follows: " << row3;
  EXPECT_EQ(row3.find_first_not_of(' ', digits), std::string::npos);
  EXPECT_EQ(program.Screen().Foreground(3, 1), 7);
}

TEST(WholeRun, InputNamedAgainAsOutputStopsWithError75AndKeepsTheInput) {
  TempFolder folder;
  const std::string input = std::string(kPoint1001) + kPointP17;
  folder.Write("IN.TXT", input);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rk");
  ASSERT_TRUE(program.WaitForText("neue Datei: "));
  program.Type("IN.TXT\r");
  ASSERT_TRUE(program.WaitForText("Datei <Ü>berschreiben oder <A>nhängen?"));
  program.Type("\xC3\x9C");  // Ü: overwrite
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  program.Type("n");
  program.Type(kLayoutKeys);
  const ChildEnd end = program.WaitForExitAfterTheMessage();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 75);
  EXPECT_TRUE(program.Screen().Shows("Error 75 at pgm-ctr: "));
  EXPECT_EQ(test::ReadWhole(folder / "IN.TXT"), input) << "the input was emptied";
}

TEST(WholeRun, CtrlCDuringTheConversionKeepsWholeRecordsAndEndsWith130) {
  if (e2e::ProgramUnderTest().UnderWine()) {
    // The key must come while records are still to be written, however fast
    // the conversion; no library can hold the Windows process in its writing.
    GTEST_SKIP() << "the conversion cannot be held in its writing under Wine";
  }
  TempFolder folder;
  std::string input;
  constexpr int kLines = 2000;
  constexpr int kHeldRequest = 10;  // the key comes while this record waits
  for (int i = 0; i < kLines; ++i) input += kPoint1001;
  folder.Write("IN.TXT", input);
  const e2e::HeldWrite held("OUT.KOR", kHeldRequest);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rkOUT\r");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  program.Type("n");
  program.Type(kLayoutKeys);
  const std::string out = folder / "OUT.KOR";
  ASSERT_TRUE(held.WaitUntilHeld());
  program.Type("\x03");
  ASSERT_TRUE(held.WaitUntilSignalled());
  held.Release();
  const ChildEnd end = program.WaitForExit();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 130);
  const std::uintmax_t written = std::filesystem::file_size(out);
  const std::uintmax_t record = std::string(kKor1001).size();
  // The record being written is finished, and no other is begun.
  EXPECT_EQ(written, kHeldRequest * record);
  // The default colours and the cursor back, on a line of its own.
  EXPECT_TRUE(program.Screen().CursorVisible());
  EXPECT_EQ(program.Screen().CursorColumn(), 1);
  EXPECT_TRUE(program.Screen().Received().ends_with("\x1b[0m\x1b[?25h"));
}

TEST(PipedKeys, AWholeRunFromAPipeWritesTheFileAndEndsWithZero) {
  TempFolder folder;
  folder.Write("IN.TXT", std::string(kPoint1001) + kPointP17);
  std::string output;
  // All keys are handed over at once, with no waiting for prompts: input name, format, output
  // name, "n" for keeping every line, the layout, and "n" for no comparison.
  const ChildEnd end =
      e2e::RunWithPipes(folder.Path(), std::string("IN.TXT\rkOUT\rn") + kLayoutKeys + "n", output);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(test::ReadWhole(folder / "OUT.KOR"), std::string(kKor1001) + kKorP17);
  // The screens went to standard output on their way to the closing one.
  EXPECT_NE(output.find("Dateien vergleichen? (J/N)"), std::string::npos);
  // The raw output still holds every screen drawn. Feeding it to a screen of the same size leaves
  // the last state, which must be blank.
  e2e::VtermScreen screen(25, 80);
  screen.Feed(output);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.RowText(row).find_first_not_of(' '), std::string::npos) << row;
  }
}

TEST(PipedKeys, APipeThatEndsEndsTheRunWithStatusOne) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  std::string output;
  // The keys stop in the middle of the name, without Enter, so the program meets the end of its
  // input while still at the first prompt.
  const ChildEnd end = e2e::RunWithPipes(folder.Path(), "IN.T", output);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 1);
  // Without a terminal the screen updates still go to standard output.
  e2e::VtermScreen screen(25, 80);
  screen.Feed(output);
  // A pipe echoes nothing, so the typed letters can be on the screen only because the program
  // draws them itself.
  EXPECT_TRUE(screen.Shows("Dateiname eingeben: IN.T"));
}

}  // namespace
}  // namespace kk
