// The file the dialogue starts with, split into the folder to start in and
// the name to type.

#include "files/start_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file_system.h"
#include "support/native_file_system.h"

namespace kk {
namespace {

TEST(StartFile, TheFolderToStartInAndTheNameToType) {
  struct Case {
    const char* path;
    bool windows;
    const char* folder;
    const char* typedName;
    bool nameable;
  };
  const Case cases[] = {
      {"PUNKTE.TXT", false, "", "PUNKTE.TXT", true},
      {"mess/2026/PUNKTE.TXT", false, "mess/2026/", "PUNKTE.TXT", true},
      {"/home/vermessung/in.txt", false, "/home/vermessung/", "in.txt", true},
      {"M\xC3\xBCll.TXT", false, "", "M\x81ll.TXT", true},
      // The folder may hold anything; only the name is typed.
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA/IN.TXT",
       false,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA/",
       "IN.TXT", true},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA.TXT",
       false, "",
       "\xA8\xA2"
       "d\xA8.TXT",
       false},
      {"bad\xFF.txt", false, "", "bad\xA8.txt", false},
      {"D:\\MESS\\PUNKTE.TXT", true, "D:\\MESS\\", "PUNKTE.TXT", true},
      {"D:\\PUNKTE.TXT", true, "D:\\", "PUNKTE.TXT", true},
      {"D:\\MESS/sub\\in.txt", true, "D:\\MESS/sub\\", "in.txt", true},
  };
  // The Windows paths by the Windows file system's rules, where it is there.
  test::MemoryFileSystem posix;
  test::NativeFileSystem native;
  for (const Case& c : cases) {
    if (c.windows && !test::kOnWindows) continue;
    const StartFile file =
        SplitStartFile(c.windows ? static_cast<const FileSystem&>(native) : posix, c.path);
    EXPECT_EQ(file.folder, c.folder) << c.path;
    EXPECT_EQ(file.typedName, c.typedName) << c.path;
    EXPECT_EQ(file.nameable, c.nameable) << c.path;
  }
}

}  // namespace
}  // namespace kk
