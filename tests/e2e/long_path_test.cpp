// A point file deep in a synced project folder: the input and the new file
// have full paths of more than 300 characters, past the 260 of the plain
// Windows file API. The same run drives the Linux program and, under Wine,
// the Windows one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/point_1001.h"
#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::kKor1001;
using e2e::kLayoutKeys;
using e2e::kPoint1001;
using e2e::PtySession;
using test::TempFolder;

// A folder name of `length` characters, as a project tree names its parts.
std::string FolderName(char letter, std::size_t length) {
  std::string name = "Abschnitt_";
  name += letter;
  name += '_';
  name.resize(length, letter);
  return name;
}

TEST(LongPaths, AFileDeepInAProjectFolderIsReadAndTheNewFileWritten) {
  TempFolder folder;
  const std::string start = FolderName('S', 60);
  // Typed relative to the start folder, with "/" as a user may type it: four
  // folders of 55 characters, within the 255 a typed name may have.
  std::string deep;
  for (char letter : {'A', 'B', 'C', 'D'})
    deep += (deep.empty() ? "" : "/") + FolderName(letter, 55);
  std::filesystem::create_directories(test::DiskPath(folder / (start + "/" + deep)));
  folder.Write(start + "/" + deep + "/IN.TXT", kPoint1001);
  const std::string input = folder / (start + "/" + deep + "/IN.TXT");
  ASSERT_GT(input.size(), 300u) << input;

  PtySession program(folder / start);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type(deep + "/IN.TXT\r");
  ASSERT_TRUE(program.WaitForText("   <K>OR-Datei (für DXF-Dateien)"));
  program.Type("k");
  ASSERT_TRUE(program.WaitForText("neue Datei: "));
  program.Type(deep + "/OUT\r");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  program.Type("n");
  program.Type(kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  program.Type("n");
  const e2e::ChildEnd end = program.WaitForExit();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(test::ReadWhole(folder / (start + "/" + deep + "/OUT.KOR")), kKor1001);
}

}  // namespace
}  // namespace kk
