// Whether two typed names lead to one file: by spelling, case, folder steps
// and links, and what a failed look-up gives.

#include "files/same_file.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace kk {
namespace {

using test::FsCall;
using test::MemoryFileSystem;

// Builds a small in-memory tree for each test and asks FindSameFile whether IN.TXT and a second
// name are one file. The answer has two parts: an error number, 0 when the question could be
// settled, and the verdict itself. Both tests end by counting open handles, so a comparison must
// close what it opened.
class SameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fileSystem.AddFolder("sub");
    fileSystem.AddFile("IN.TXT", "1001\r\n");
    // The bytes equal those of IN.TXT, so comparing contents would wrongly report one file.
    fileSystem.AddFile("OTHER.TXT", "1001\r\n");
    fileSystem.AddLink("LINK.TXT", "IN.TXT");
    fileSystem.AddLink("GONE.TXT", "NOWHERE.TXT");
    fileSystem.AddFolder("DIR.TXT");
  }
  MemoryFileSystem fileSystem;
};

TEST_F(SameFile, EverySpellingOfTheFileIsTheFileAndNothingElseIs) {
  const struct {
    const char* second;
    bool same;
  } cases[] = {
      {"IN.TXT", true},        {"in.txt", true},   {"./IN.TXT", true},
      {"sub/../IN.TXT", true}, {"LINK.TXT", true}, {"OTHER.TXT", false},
      {"GONE.TXT", false},     {"DIR.TXT", false}, {"MISSING.TXT", false},
  };
  for (const auto& c : cases) {
    const SameFileAnswer answer = FindSameFile(fileSystem, "IN.TXT", c.second);
    EXPECT_EQ(answer.error, 0) << c.second;
    EXPECT_EQ(answer.same, c.same) << c.second;
  }
  EXPECT_EQ(fileSystem.OpenHandles(), 0u);
}

TEST_F(SameFile, AFailedLookUpIsNoAnswer) {
  // Failing the second call lets the comparison get under way before it breaks off.
  fileSystem.FailCall(FsCall::LookUp, 2, 57);
  EXPECT_EQ(FindSameFile(fileSystem, "IN.TXT", "OTHER.TXT").error, 57);
  fileSystem.FailCall(FsCall::Describe, 2, 57);
  EXPECT_EQ(FindSameFile(fileSystem, "IN.TXT", "OTHER.TXT").error, 57);
  EXPECT_EQ(fileSystem.OpenHandles(), 0u);
}

}  // namespace
}  // namespace kk
