// The directory search: which entries are listed, in which order, by which
// mask, and that a failing search finds nothing.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/text_files.h"
#include "platform/posix/posix_file_system.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

// Every name of one search, ListFirst then ListNext up to the first "".
std::vector<std::string> ListAll(TextFiles& files, const std::string& mask) {
  std::vector<std::string> names;
  for (std::string name = files.ListFirst(mask, 0); !name.empty(); name = files.ListNext()) {
    names.push_back(name);
  }
  return names;
}

// The folder's own order of the given names, read here independently.
std::vector<std::string> InFolderOrder(const std::string& path,
                                       const std::vector<std::string>& wanted) {
  std::vector<std::string> order;
  DIR* stream = ::opendir(path.c_str());
  while (const dirent* entry = ::readdir(stream)) {
    for (const auto& name : wanted) {
      if (name == entry->d_name) order.push_back(name);
    }
  }
  ::closedir(stream);
  return order;
}

class DirectoryListing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("B.TXT", "b");
    folder.Write(".H.TXT", "hidden");
    folder.Write("A.TXT", "a");
    folder.MakeFolder("SUB");
    folder.Write("README", "no extension");
    folder.Write("a_very_long_name_of_points.txt", "long");
    std::filesystem::create_symlink(folder / "A.TXT", folder / "LINK.TXT");
    std::filesystem::create_symlink(folder / "SUB", folder / "DIRLINK");
    std::filesystem::create_symlink(folder / "gone", folder / "DANGLING");
    ::mkfifo((folder / "PIPE").c_str(), 0600);
  }
  test::TempFolder folder;
  PosixFileSystem fileSystem;
  TextFiles files{fileSystem};
};

TEST_F(DirectoryListing, OrdinaryFilesInFolderOrder) {
  const std::vector<std::string> ordinary = {"B.TXT", "A.TXT", "README",
                                             "a_very_long_name_of_points.txt", "LINK.TXT"};
  const auto expected = InFolderOrder(folder.Path(), ordinary);
  ASSERT_EQ(expected.size(), ordinary.size());
  EXPECT_EQ(ListAll(files, folder / "*.*"), expected);
  EXPECT_EQ(files.ListNext(), "");  // exhausted stays exhausted
  EXPECT_EQ(files.ListNext(), "");
  EXPECT_EQ(ListAll(files, folder.Path() + "/"), expected);  // a folder name lists it whole
}

TEST_F(DirectoryListing, MasksTable) {
  struct Case {
    std::string mask;
    std::vector<std::string> names;  // sorted here: the folder's order is tested above
  };
  const Case cases[] = {
      {"*.txt", {"A.TXT", "B.TXT", "LINK.TXT", "a_very_long_name_of_points.txt"}},
      {"?.TXT", {"A.TXT", "B.TXT"}},
      {"b.txt", {"B.TXT"}},  // the existence test finds the stored name
      {"READ*", {"README"}},
      {"README.*", {"README"}},
      {"SUB", {}},  // a folder never exists as a file
      {"DIRLINK", {}},
      {"DANGLING", {}},
      {"PIPE", {}},
      {".H.TXT", {}},
      {"nothing*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    auto names = ListAll(files, folder / c.mask);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(DirectoryListing, MissingFolderFindsNothingAndGoesOn) {
  EXPECT_EQ(files.ListFirst(folder / "nowhere/*.*", 0), "");
  EXPECT_EQ(files.ListNext(), "");
  EXPECT_EQ(files.ListFirst(folder / "B.TXT/*.*", 0), "");
  EXPECT_EQ(files.ListFirst(folder / "B.TXT", 0), "B.TXT");
}

TEST_F(DirectoryListing, NewSearchEndsThePreviousOne) {
  EXPECT_NE(files.ListFirst(folder / "*.*", 0), "");
  EXPECT_EQ(files.ListFirst(folder / "A.TXT", 0), "A.TXT");
  EXPECT_EQ(files.ListNext(), "");
}

TEST_F(DirectoryListing, ExactNameComesBeforeItsCaseVariant) {
  folder.Write("b.txt", "lower");
  EXPECT_EQ(ListAll(files, folder / "b.txt"), (std::vector<std::string>{"b.txt", "B.TXT"}));
  EXPECT_EQ(ListAll(files, folder / "B.TXT"), (std::vector<std::string>{"B.TXT", "b.txt"}));
}

TEST_F(DirectoryListing, BareMaskSearchesTheWorkingDirectory) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const std::string found = files.ListFirst("A.TXT", 0);
  const std::string missing = files.ListFirst("SUB", 0);
  const std::string empty = files.ListFirst("", 0);
  std::filesystem::current_path(before);
  EXPECT_EQ(found, "A.TXT");
  EXPECT_EQ(missing, "");
  EXPECT_EQ(empty, "");  // an empty name never exists
}

}  // namespace
}  // namespace kk
