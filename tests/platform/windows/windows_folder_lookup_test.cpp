// Typed names and masks with Windows folder parts, on a file system that
// says where a folder part ends as Windows does.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/folder_lookup.h"
#include "platform/windows/windows_paths.h"

namespace kk {
namespace {

// Folders with their entries in stored order; every entry is an ordinary
// file unless it is a folder of its own. "/" is taken as "\\"; names are
// matched exactly, so that a case-insensitive match can only come from the
// lookup.
class FolderTree final : public FileSystem {
 public:
  void Add(const std::string& folder, std::vector<std::string> entries) {
    folders_[Backslashed(folder)] = std::move(entries);
  }

  OpenResult Open(const std::string&, OpenIntent) override { return {-1, 75}; }
  TransferResult ReadAt(FileHandle, char*, std::size_t, std::uint64_t) override { return {}; }
  TransferResult WriteAt(FileHandle, const char*, std::size_t, std::uint64_t) override {
    return {};
  }
  FileFacts Describe(FileHandle) override { return {}; }
  int HoldForWriting(FileHandle) override { return 0; }
  int SetLength(FileHandle, std::uint64_t) override { return 0; }
  int Close(FileHandle) override { return 0; }
  LookUpResult LookUp(const std::string& typed) override {
    const std::string path = Backslashed(typed);
    if (folders_.count(path + "\\") != 0) return {FileKind::Folder, 0};
    const std::size_t start = NameStartOf(path);
    const auto folder = folders_.find(start == 0 ? "." : path.substr(0, start));
    if (folder == folders_.end()) return {};
    for (const std::string& entry : folder->second) {
      if (entry == path.substr(start)) return {FileKind::Regular, 0};
    }
    return {};
  }
  ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    const auto found = folders_.find(Backslashed(folder));
    if (found == folders_.end()) return {true, 0};
    names = found->second;
    return {};
  }
  int Remove(const std::string&) override { return 75; }
  bool IsFolderSeparator(char c) const noexcept override { return kk::IsFolderSeparator(c); }
  std::size_t RootLength(std::string_view path) const noexcept override {
    return RootLengthOf(path);
  }

 private:
  static std::string Backslashed(std::string path) {
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }

  std::map<std::string, std::vector<std::string>> folders_;
};

class WindowsFolderParts : public ::testing::Test {
 protected:
  WindowsFolderParts() {
    tree.Add(".", {"IN.TXT", "SUB"});
    tree.Add("SUB\\", {"B.TXT", "A.KOR"});
    tree.Add("D:", {"PUNKTE.TXT", "X.ASC"});
    tree.Add("D:\\MESS\\", {"P1.TXT", "P2.KOR", "PUNKTE.TXT"});
    tree.Add("\\\\server\\share\\", {"NETZ.TXT"});
    tree.Add("\\", {"ROOT.TXT", "AUTOEXEC.BAT"});
  }

  std::vector<std::string> Find(std::string_view mask) {
    std::vector<std::string> names;
    EXPECT_EQ(FindFiles(tree, mask, names), 0) << mask;
    return names;
  }
  std::string PathOf(std::string_view name) { return FindTypedName(tree, name).path; }

  FolderTree tree;
};

using Names = std::vector<std::string>;

TEST_F(WindowsFolderParts, MasksListTheFolderTheyName) {
  EXPECT_EQ(Find("D:\\MESS\\*.TXT"), (Names{"P1.TXT", "PUNKTE.TXT"}));
  EXPECT_EQ(Find("D:*.*"), (Names{"PUNKTE.TXT", "X.ASC"}));
  EXPECT_EQ(Find("SUB\\*.KOR"), (Names{"A.KOR"}));
  EXPECT_EQ(Find("\\\\server\\share\\*.*"), (Names{"NETZ.TXT"}));
  EXPECT_EQ(Find("\\*.TXT"), (Names{"ROOT.TXT"}));  // the top folder of the drive
  EXPECT_EQ(Find("*.*"), (Names{"IN.TXT"}));        // the folder SUB is no ordinary file
}

TEST_F(WindowsFolderParts, AFolderPartAloneListsTheWholeFolder) {
  EXPECT_EQ(Find("SUB\\"), (Names{"B.TXT", "A.KOR"}));
  EXPECT_EQ(Find("D:"), (Names{"PUNKTE.TXT", "X.ASC"}));
  EXPECT_EQ(Find("D:\\MESS\\"), (Names{"P1.TXT", "P2.KOR", "PUNKTE.TXT"}));
}

TEST_F(WindowsFolderParts, TypedNamesAreFoundBehindEitherSeparatorOrADrive) {
  EXPECT_EQ(Find("D:\\MESS\\PUNKTE.TXT"), (Names{"PUNKTE.TXT"}));
  EXPECT_EQ(Find("D:\\MESS\\punkte.txt"), (Names{"PUNKTE.TXT"}));
  EXPECT_EQ(Find("D:punkte.txt"), (Names{"PUNKTE.TXT"}));
  EXPECT_EQ(Find("sub/b.txt"), (Names{"B.TXT"}));  // folder and name in another case
  EXPECT_EQ(Find("SUB\\C.TXT"), Names{});
}

TEST_F(WindowsFolderParts, TypedNameOpensTheStoredNameInItsFolder) {
  EXPECT_EQ(PathOf("D:\\MESS\\punkte.txt"), "D:\\MESS\\PUNKTE.TXT");
  EXPECT_EQ(PathOf("D:x.asc"), "D:X.ASC");
  EXPECT_EQ(PathOf("SUB\\NEU.KOR"), "SUB\\NEU.KOR");  // for creating it
  EXPECT_EQ(PathOf("sub/b.txt"), "SUB/B.TXT");
}

}  // namespace
}  // namespace kk
