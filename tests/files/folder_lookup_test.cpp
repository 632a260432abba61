// The directory search: which entries are listed, in which order, by which
// mask; typed names looked up directly; and that a search which cannot look
// stops the run instead of finding nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "files/text_files.h"
#include "support/memory_file_system.h"
#include "support/native_file_system.h"
#include "support/stop_number.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

// Every name of one search, ListFirst then ListNext up to the first "".
std::vector<std::string> ListAll(TextFiles& files, const std::string& mask) {
  std::vector<std::string> names;
  for (std::string name = files.ListFirst(mask); !name.empty(); name = files.ListNext()) {
    names.push_back(name);
  }
  return names;
}

// The folder's own order of the given names, read here independently.
std::vector<std::string> InFolderOrder(const std::string& path,
                                       const std::vector<std::string>& wanted) {
  std::vector<std::string> order;
  for (const std::string& entry : test::EntryNames(path)) {
    if (std::find(wanted.begin(), wanted.end(), entry) != wanted.end()) order.push_back(entry);
  }
  return order;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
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
  }
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
};

TEST_F(DirectoryListing, OrdinaryFilesInFolderOrder) {
  const std::vector<std::string> ordinary = {"B.TXT", "A.TXT", "README",
                                             "a_very_long_name_of_points.txt"};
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
  // A file the system marks hidden is never listed (Wine marks ".H.TXT" so).
  const std::vector<std::string> dotNames = test::HiddenBySystem(folder / ".H.TXT")
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{".H.TXT"};
  const Case cases[] = {
      {"*.txt", {"A.TXT", "B.TXT", "a_very_long_name_of_points.txt"}},
      {"?.TXT", {"A.TXT", "B.TXT"}},
      {"READ*", {"README"}},
      {"README.*", {"README"}},
      {"SUB", {}},             // a folder never exists as a file
      {".H.TXT", {".H.TXT"}},  // hidden from listings, found when typed
      {"*.TXT", {"A.TXT", "B.TXT", "a_very_long_name_of_points.txt"}},
      {".*", dotNames},  // as a shell's ".*" shows them
      {"nothing*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(Sorted(ListAll(files, folder / c.mask)), c.names);
  }
}

// A typed name in another case than the stored one finds the stored file.
// On POSIX it is listed as stored: the folder is searched for the variant.
// On Windows the system itself finds the file under the typed spelling, and
// that spelling is what is listed.
TEST_F(DirectoryListing, TypedNameInAnotherCaseFindsTheStoredFile) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {{"b.txt", "B.TXT"}, {".h.txt", ".H.TXT"}, {"Readme", "README"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ListAll(files, folder / c.typed),
              std::vector<std::string>{test::kNamesIgnoreCase ? c.typed : c.stored});
  }
}

// Symbolic links beside the ordinary files: a link to a file is listed as
// one, a link to a folder is not; a typed dangling link is found, as a name
// a new file would be written through.
class DirectoryListingWithLinks : public DirectoryListing {
 protected:
  void SetUp() override {
    DirectoryListing::SetUp();
    if (!folder.MakeLink(folder / "A.TXT", "LINK.TXT")) {
      GTEST_SKIP() << "no symbolic link can be made here";
    }
    ASSERT_TRUE(folder.MakeLink(folder / "SUB", "DIRLINK"));
    ASSERT_TRUE(folder.MakeLink(folder / "gone", "DANGLING"));
  }
};

TEST_F(DirectoryListingWithLinks, ALinkToAFileIsListedInFolderOrder) {
  const std::vector<std::string> ordinary = {"B.TXT", "A.TXT", "README",
                                             "a_very_long_name_of_points.txt", "LINK.TXT"};
  const auto expected = InFolderOrder(folder.Path(), ordinary);
  ASSERT_EQ(expected.size(), ordinary.size());
  EXPECT_EQ(ListAll(files, folder / "*.*"), expected);
}

TEST_F(DirectoryListingWithLinks, MasksTable) {
  struct Case {
    std::string mask;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"*.txt", {"A.TXT", "B.TXT", "LINK.TXT", "a_very_long_name_of_points.txt"}},
      {"*.TXT", {"A.TXT", "B.TXT", "LINK.TXT", "a_very_long_name_of_points.txt"}},
      {"link.txt", {test::kNamesIgnoreCase ? "link.txt" : "LINK.TXT"}},
      {"DIRLINK", {}},
      {"DANGLING", {"DANGLING"}},  // a name a file would be written through
      {"DANG*", {}},               // but no ordinary file to list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(Sorted(ListAll(files, folder / c.mask)), c.names);
  }
}

TEST_F(DirectoryListing, NamedPipeIsNeitherListedNorFound) {
#ifdef _WIN32
  GTEST_SKIP() << "a named pipe in a folder is a POSIX file kind";
#else
  ASSERT_EQ(::mkfifo((folder / "PIPE").c_str(), 0600), 0);
  EXPECT_EQ(ListAll(files, folder / "PIPE"), std::vector<std::string>{});
  EXPECT_EQ(ListAll(files, folder / "PI*"), std::vector<std::string>{});
#endif
}

TEST_F(DirectoryListing, MissingFolderFindsNothingAndGoesOn) {
  EXPECT_EQ(files.ListFirst(folder / "nowhere/*.*"), "");
  EXPECT_EQ(files.ListNext(), "");
  EXPECT_EQ(files.ListFirst(folder / "B.TXT/*.*"), "");
  EXPECT_EQ(files.ListFirst(folder / "B.TXT"), "B.TXT");
}

TEST_F(DirectoryListing, NewSearchEndsThePreviousOne) {
  EXPECT_NE(files.ListFirst(folder / "*.*"), "");
  EXPECT_EQ(files.ListFirst(folder / "A.TXT"), "A.TXT");
  EXPECT_EQ(files.ListNext(), "");
}

TEST_F(DirectoryListing, TypedNameFindsTheExactNameElseItsCaseVariant) {
  if (test::kNamesIgnoreCase) GTEST_SKIP() << "a Windows folder cannot hold b.txt beside B.TXT";
  folder.Write("b.txt", "lower");
  EXPECT_EQ(ListAll(files, folder / "b.txt"), (std::vector<std::string>{"b.txt"}));
  EXPECT_EQ(ListAll(files, folder / "B.TXT"), (std::vector<std::string>{"B.TXT"}));
  EXPECT_EQ(ListAll(files, folder / "Readme"), (std::vector<std::string>{"README"}));
}

TEST_F(DirectoryListing, BareMaskSearchesTheWorkingDirectory) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(test::DiskPath(folder.Path()));
  const std::string found = files.ListFirst("A.TXT");
  const std::string missing = files.ListFirst("SUB");
  const std::string empty = files.ListFirst("");
  std::filesystem::current_path(before);
  EXPECT_EQ(found, "A.TXT");
  EXPECT_EQ(missing, "");
  EXPECT_EQ(empty, "");  // an empty name never exists
}

using test::FsCall;
using test::MemoryFileSystem;
using test::StopNumberOf;

// A working folder with ordinary, hidden and case-variant names, a folder,
// a dangling link and a folder that can be entered but not listed.
void MakeTree(MemoryFileSystem& fileSystem) {
  fileSystem.AddFile("B.TXT", "b");
  fileSystem.AddFile(".punkte.kor", "hidden");
  fileSystem.AddFile("A.TXT", "a");
  fileSystem.AddFolder("SUB");
  fileSystem.AddFile("SUB/IN.TXT", "in");
  fileSystem.AddFile("SUB/.x.kor", "hidden too");
  fileSystem.AddLink("OUT.KOR", "SUB/gone.kor");
  fileSystem.AddFolder("DROP", false);
  fileSystem.AddFile("DROP/OUT.KOR", "old");
}

struct SearchCase {
  const char* mask;
  std::vector<std::string> names;
};

// Every kind of search the dialogue makes: listings, exact names, case
// variants, hidden names, links, missing names and folders.
const SearchCase kSearches[] = {
    {"*.*", {"B.TXT", "A.TXT"}},
    {"SUB/*.*", {"IN.TXT"}},
    {"SUB/", {"IN.TXT"}},
    {"A.TXT", {"A.TXT"}},
    {"a.txt", {"A.TXT"}},
    {".punkte.kor", {".punkte.kor"}},
    {".PUNKTE.KOR", {".punkte.kor"}},
    {"SUB/.x.kor", {".x.kor"}},
    {"OUT.KOR", {"OUT.KOR"}},
    {"out.kor", {"OUT.KOR"}},
    {"DROP/OUT.KOR", {"OUT.KOR"}},
    {"NEW.KOR", {}},
    {"SUB", {}},
    {"NOWHERE/A.TXT", {}},
    {"A.TXT/X", {}},
    {"sub/in.txt", {"IN.TXT"}},
    {"sub/*.TXT", {"IN.TXT"}},
    {"Sub/", {"IN.TXT"}},
    {" a.txt ", {"A.TXT"}},
    {"  ", {}},
    {" sub/in.txt", {"IN.TXT"}},
    {"nowhere/sub/in.txt", {}},
};

std::vector<std::string> ListAllIn(MemoryFileSystem& fileSystem, const std::string& mask) {
  TextFiles files(fileSystem);
  return ListAll(files, mask);
}

TEST(SearchByLookUp, TypedNamesAndListingsInMemory) {
  for (const SearchCase& c : kSearches) {
    SCOPED_TRACE(c.mask);
    MemoryFileSystem fileSystem;
    MakeTree(fileSystem);
    EXPECT_EQ(ListAllIn(fileSystem, c.mask), c.names);
  }
}

TEST(SearchByLookUp, FolderThatCannotBeListedStillFindsTypedNames) {
  MemoryFileSystem fileSystem;
  MakeTree(fileSystem);
  TextFiles files(fileSystem);
  EXPECT_EQ(files.ListFirst("DROP/OUT.KOR"), "OUT.KOR");
  EXPECT_EQ(fileSystem.Calls(FsCall::List), 0u);
  // Whatever needs the listing cannot know the answer and says so.
  for (const char* mask : {"DROP/*.*", "DROP/out.kor", "DROP/NEW.KOR"}) {
    SCOPED_TRACE(mask);
    EXPECT_EQ(StopNumberOf([&] { files.ListFirst(mask); }), err::kPathFileAccessError);
  }
}

// The error numbers a failing call reports, one per call in turn, so that a
// stop with a number other than the one injected is seen.
constexpr int kInjected[] = {err::kDeviceIoError, err::kDiskMediaError, err::kDiskNotReady,
                             err::kPermissionDenied, err::kOutOfMemory};

TEST(SearchByLookUp, EveryFailingCallOfASearchStopsWithItsNumber) {
  for (const SearchCase& c : kSearches) {
    for (const FsCall call : {FsCall::List, FsCall::LookUp}) {
      MemoryFileSystem clean;
      MakeTree(clean);
      ListAllIn(clean, c.mask);
      for (std::size_t nth = 1; nth <= clean.Calls(call); ++nth) {
        SCOPED_TRACE(std::string(c.mask) + ", " + test::NameOf(call) + " " + std::to_string(nth));
        const int injected = kInjected[nth % std::size(kInjected)];
        MemoryFileSystem fileSystem;
        MakeTree(fileSystem);
        fileSystem.FailCall(call, nth, injected);
        TextFiles files(fileSystem);
        EXPECT_EQ(StopNumberOf([&] { files.ListFirst(c.mask); }), injected);
        // Nothing of the failed search is left to be listed.
        EXPECT_EQ(files.ListNext(), "");
        EXPECT_EQ(ListAll(files, c.mask), c.names);  // and the next search is whole again
      }
    }
  }
}

TEST(SearchByLookUp, OpeningStopsWhenTheNameCannotBeLookedUp) {
  struct Case {
    const char* name;
    FsCall call;
    FileMode mode;
  };
  const Case cases[] = {
      {"A.TXT", FsCall::LookUp, FileMode::ForInput},
      {"a.txt", FsCall::List, FileMode::ForInput},
      {"NEW.KOR", FsCall::List, FileMode::ForOutput},
      {"out.kor", FsCall::LookUp, FileMode::ForAppend},
      {"DROP/NEW.KOR", FsCall::LookUp, FileMode::ForOutput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fileSystem;
    MakeTree(fileSystem);
    fileSystem.FailCall(c.call, 1, err::kDeviceIoError);
    TextFiles files(fileSystem);
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile(c.name, 1, c.mode); }), err::kDeviceIoError);
    EXPECT_EQ(fileSystem.Calls(FsCall::Open), 0u);  // nothing was opened, let alone created
    EXPECT_FALSE(fileSystem.Holds("NEW.KOR"));
  }
}

TEST(SearchByLookUp, DanglingLinkIsWrittenThrough) {
  MemoryFileSystem fileSystem;
  MakeTree(fileSystem);
  TextFiles files(fileSystem);
  files.OpenFile("out.kor", 2, FileMode::ForOutput);  // the case variant is the link
  files.PutWholeLine(2, "new");
  files.CloseAll();
  EXPECT_EQ(fileSystem.Content("SUB/gone.kor"), "new");
  EXPECT_EQ(fileSystem.Content("OUT.KOR"), "new");  // still the link, now to a file
  EXPECT_FALSE(fileSystem.Holds("out.kor"));
  EXPECT_EQ(ListAll(files, "SUB/*.*"), (std::vector<std::string>{"IN.TXT", "gone.kor"}));
}

TEST(SearchByLookUp, HiddenFilesOpenAsTyped) {
  MemoryFileSystem fileSystem;
  MakeTree(fileSystem);
  TextFiles files(fileSystem);
  files.OpenFile(".PUNKTE.KOR", 2, FileMode::ForAppend);
  files.PutWholeLine(2, "+new");
  files.OpenFile("SUB/.x.kor", 1, FileMode::ForInput);
  EXPECT_EQ(files.ReadLine(1), "hidden too");
  files.CloseAll();
  EXPECT_EQ(fileSystem.Content(".punkte.kor"), "hidden\r\n+new");
  EXPECT_FALSE(fileSystem.Holds(".PUNKTE.KOR"));
}

}  // namespace
}  // namespace kk
