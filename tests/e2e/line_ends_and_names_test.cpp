// Files and names as a Linux user has them, through the real program: lines
// ended by LF alone, and a typed name with blanks and folders in another case.

#include <gtest/gtest.h>

#include <string>

#include "e2e/point_1001.h"
#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::kLayoutKeys;
using e2e::PtySession;
using test::TempFolder;

// The points carry no line ends, so that each test can add its own: LF alone in the first, CR LF
// in the second.
const std::string kPoints[] = {
    "1001      4512345.678   5412345.67  123.4",
    "1002      4512346.5     5412346     124",
    "P17       -52.5         0           -0.0004",
};
const std::string kKorLines[] = {
    "        1001       4512345.678    5412345.670    123.400\r\n",
    "        1002       4512346.500    5412346.000    124.000\r\n",
    "         P17           -52.500          0.000     -0.000\r\n",
};

bool RowStartsWith(const PtySession& program, int row, const std::string& text) {
  return program.Screen().RowText(row).rfind(text, 0) == 0;
}

// If LF did not end a line, the three points would run together. The preview, the comparison and
// the new file are checked one after the other, since each shows the lines in its own way.
TEST(LineFeedLines, PreviewConversionAndComparisonTakeEachLineAlone) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoints[0] + "\n" + kPoints[1] + "\n" + kPoints[2] + "\n");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rkOUT\r");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  for (int k = 0; k < 3; ++k) {
    // Only the first three characters are compared, "100", "100" and "P17", because the preview
    // puts guide marks between the columns further right.
    EXPECT_TRUE(RowStartsWith(program, 3 + k, kPoints[k].substr(0, 3)))
        << program.Screen().RowText(3 + k);
  }
  EXPECT_FALSE(program.Screen().Shows("◙"));  // no line feed shown as its symbol
  program.Type(std::string("n") + kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  program.Type("j");
  ASSERT_TRUE(program.WaitForText("Bitte vergleichen! (schwarz=alte Datei, blau=neue Datei)"));
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(RowStartsWith(program, 2 * k + 1, kPoints[k])) << k;
    // 56 characters are the record without its CR LF, which has no place on a screen row.
    EXPECT_TRUE(RowStartsWith(program, 2 * k + 2, kKorLines[k].substr(0, 56))) << k;
  }
  // Three points fill rows 1 to 6. A blank row 7 shows that the last LF did not start a fourth,
  // empty record.
  EXPECT_TRUE(RowStartsWith(program, 7, std::string(80, ' ')));
  program.Type("x");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_EQ(test::ReadWhole(folder / "OUT.KOR"), kKorLines[0] + kKorLines[1] + kKorLines[2]);
}

// The folder and files are in capitals, the typed names in small letters, and the input name has a
// blank at both ends.
TEST(TypedNames, BlanksAndTheCaseOfFoldersDoNotHideAFile) {
  TempFolder folder;
  folder.MakeFolder("SUB");
  folder.Write("SUB/IN.TXT", kPoints[0] + "\r\n");
  folder.Write("SUB/OUT.KOR", "ALT\r\n");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type(" sub/in.txt \r");
  ASSERT_TRUE(program.WaitForText("Welches Format?"));
  EXPECT_FALSE(program.Screen().Shows("Datei nicht da!"));
  // That the overwrite question comes proves that the typed name was matched to the existing
  // SUB/OUT.KOR.
  program.Type("ksub/out.kor\r");
  ASSERT_TRUE(program.WaitForText("Datei <Ü>berschreiben oder <A>nhängen?"));
  program.Type("a");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  EXPECT_TRUE(RowStartsWith(program, 3, "1001 "));  // the preview read SUB/IN.TXT
  program.Type(std::string("n") + kLayoutKeys + "n");
  EXPECT_EQ(program.WaitForExit().status, 0);
  // The old line stays in front and the record follows it, so the append went to the existing file
  // and not to a new one.
  EXPECT_EQ(test::ReadWhole(folder / "SUB/OUT.KOR"), "ALT\r\n" + kKorLines[0]);
  EXPECT_FALSE(test::Exists(folder / "sub"));
}

}  // namespace
}  // namespace kk
