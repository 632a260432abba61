// The kept listings: one listing per folder, answers by case-folded name in
// the folder's order, and the names made and removed through it kept up to
// date.

#include "files/listed_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime_stop.h"
#include "support/memory_file_system.h"

namespace kk {
namespace {

using test::FsCall;
using test::MemoryFileSystem;

std::vector<std::string> Variants(FileSystem& fileSystem, const std::string& folder,
                                  std::string_view name) {
  std::vector<std::string> names;
  const ListResult result = fileSystem.ListCaseVariants(folder, name, names);
  EXPECT_EQ(result.error, 0);
  return names;
}

TEST(ListedFolders, ListsEachFolderOnceAndAnswersCaseVariantsInTheFoldersOrder) {
  MemoryFileSystem memory;
  memory.AddFolder("sub");
  memory.AddFile("punkte.kor", "");
  memory.AddFile("OTHER.KOR", "");
  memory.AddFile("PUNKTE.KOR", "");
  memory.AddFile("sub/\xc3\x84RGER.TXT", "");  // ÄRGER.TXT
  ListedFolders listed(memory);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Variants(listed, ".", "Punkte.Kor"),
              (std::vector<std::string>{"punkte.kor", "PUNKTE.KOR"}));
    EXPECT_EQ(Variants(listed, ".", "MISSING.KOR"), std::vector<std::string>{});
    // Umlauts fold as the dialogue folds them: code page 437 ä against Ä.
    EXPECT_EQ(Variants(listed, "sub/", "\x84rger.txt"),
              std::vector<std::string>{"\xc3\x84RGER.TXT"});
  }
  EXPECT_EQ(memory.Calls(FsCall::List), 2u);
  // The plain listing comes from the same kept one, "." and ".." included.
  std::vector<std::string> names;
  EXPECT_EQ(listed.ListFolder(".", names).error, 0);
  EXPECT_EQ(names,
            (std::vector<std::string>{".", "..", "sub", "punkte.kor", "OTHER.KOR", "PUNKTE.KOR"}));
  EXPECT_EQ(memory.Calls(FsCall::List), 2u);
}

TEST(ListedFolders, NamesMadeAndRemovedThroughItAreKeptUpToDate) {
  MemoryFileSystem memory;
  memory.AddFile("A.TXT", "");
  ListedFolders listed(memory);
  EXPECT_EQ(Variants(listed, ".", "a.kor"), std::vector<std::string>{});
  for (const OpenIntent intent : {OpenIntent::CreateNew, OpenIntent::WriteOrCreate}) {
    const OpenResult made =
        listed.Open(intent == OpenIntent::CreateNew ? "A.KOR" : "B.KOR", intent);
    ASSERT_EQ(made.error, 0);
    listed.Close(made.handle);
  }
  EXPECT_EQ(Variants(listed, ".", "a.kor"), std::vector<std::string>{"A.KOR"});
  EXPECT_EQ(Variants(listed, ".", "b.kor"), std::vector<std::string>{"B.KOR"});
  // Opened again, it is not listed twice; a refused open adds nothing.
  const OpenResult again = listed.Open("A.KOR", OpenIntent::WriteOrCreate);
  listed.Close(again.handle);
  EXPECT_EQ(listed.Open("C.KOR", OpenIntent::Read).error, err::kFileNotFound);
  EXPECT_EQ(Variants(listed, ".", "A.KOR"), std::vector<std::string>{"A.KOR"});
  EXPECT_EQ(Variants(listed, ".", "C.KOR"), std::vector<std::string>{});

  EXPECT_EQ(listed.Remove("A.KOR"), 0);
  EXPECT_FALSE(memory.Holds("A.KOR"));
  EXPECT_EQ(Variants(listed, ".", "a.kor"), std::vector<std::string>{});
  std::vector<std::string> names;
  listed.ListFolder(".", names);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.TXT", "B.KOR"}));
  EXPECT_EQ(memory.Calls(FsCall::List), 1u);
}

// A folder that could not be listed, or is not there, is asked again the
// next time: only a whole listing is kept.
TEST(ListedFolders, KeepsNoListingThatFailedOrFoundNoFolder) {
  MemoryFileSystem memory;
  memory.AddFolder("locked", false);
  ListedFolders listed(memory);
  std::vector<std::string> names;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(listed.ListCaseVariants("locked/", "X", names).error, err::kPathFileAccessError);
    EXPECT_TRUE(listed.ListCaseVariants("gone/", "X", names).missing);
  }
  EXPECT_EQ(memory.Calls(FsCall::List), 4u);
}

}  // namespace
}  // namespace kk
