// The file the dialogue starts with, split into the folder to start in and
// the name to type.

#include "files/start_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/memory_file_system.h"

namespace kk {
namespace {

// A file system with the separators and root parts of Windows paths.
class WindowsPaths final : public FileSystem {
 public:
  OpenResult Open(const std::string&, OpenIntent) override { return {-1, 53}; }
  TransferResult ReadAt(FileHandle, char*, std::size_t, std::uint64_t) override { return {}; }
  TransferResult WriteAt(FileHandle, const char*, std::size_t, std::uint64_t) override {
    return {};
  }
  FileFacts Describe(FileHandle) override { return {}; }
  int HoldForWriting(FileHandle) override { return 0; }
  int SetLength(FileHandle, std::uint64_t) override { return 0; }
  int Close(FileHandle) override { return 0; }
  LookUpResult LookUp(const std::string&) override { return {}; }
  ListResult ListFolder(const std::string&, std::vector<std::string>&) override { return {}; }
  bool IsFolderSeparator(char c) const noexcept override { return c == '/' || c == '\\'; }
  std::size_t RootLength(std::string_view path) const noexcept override {
    return path.size() >= 3 && path[1] == ':' ? 3 : 0;
  }
};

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
  test::MemoryFileSystem posix;
  WindowsPaths windows;
  for (const Case& c : cases) {
    const StartFile file =
        SplitStartFile(c.windows ? static_cast<const FileSystem&>(windows) : posix, c.path);
    EXPECT_EQ(file.folder, c.folder) << c.path;
    EXPECT_EQ(file.typedName, c.typedName) << c.path;
    EXPECT_EQ(file.nameable, c.nameable) << c.path;
  }
}

}  // namespace
}  // namespace kk
