// Existing output files that the overwrite question must protect in the real
// program: hidden names, a dangling link, and a folder that can be entered
// but not listed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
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

constexpr const char* kOldRecords = "ALT\r\n";
constexpr const char* kQuestion = "Datei <Ü>berschreiben oder <A>nhängen?";

// Types the input name, K and `outputName`; true when the overwrite question
// came.
bool AskedAboutTheOutput(PtySession& program, const std::string& outputName) {
  if (!program.WaitForText("Dateiname eingeben: ")) return false;
  program.Type("IN.TXT\rk" + outputName + "\r");
  return program.WaitForText(kQuestion);
}

// After the overwrite question: `answer`, then the rest of a whole run.
void AnswerAndConvert(PtySession& program, const std::string& answer) {
  program.Type(answer);
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?"));
  program.Type(std::string("n") + kLayoutKeys);
  ASSERT_TRUE(program.WaitForText("Dateien vergleichen? (J/N)"));
  program.Type("n");
  EXPECT_EQ(program.WaitForExit().status, 0);
}

struct HiddenCase {
  const char* label;
  const char* typed;  // the output name as typed
  const char* file;   // the file it names
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.label; }

class HiddenOutput : public ::testing::TestWithParam<HiddenCase> {
 protected:
  void SetUp() override {
    folder.Write("IN.TXT", kPoint1001);
    folder.MakeFolder("sub");
    folder.Write(GetParam().file, kOldRecords);
  }
  TempFolder folder;
};

TEST_P(HiddenOutput, RefusalLeavesItAsItWas) {
  PtySession program(folder.Path());
  ASSERT_TRUE(AskedAboutTheOutput(program, GetParam().typed));
  program.Type("n");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_EQ(test::ReadWhole(folder / GetParam().file), kOldRecords);
}

TEST_P(HiddenOutput, AppendKeepsItsRecordsInFront) {
  PtySession program(folder.Path());
  ASSERT_TRUE(AskedAboutTheOutput(program, GetParam().typed));
  AnswerAndConvert(program, "a");
  EXPECT_EQ(test::ReadWhole(folder / GetParam().file), std::string(kOldRecords) + kKor1001);
}

const HiddenCase kHiddenCases[] = {
    {"DotFile", ".punkte.kor", ".punkte.kor"},
    {"DotFileInAFolder", "sub/.x.kor", "sub/.x.kor"},
    {"EmptyNameGivesTheExtensionAlone", "", ".KOR"},
};

INSTANTIATE_TEST_SUITE_P(Names, HiddenOutput, ::testing::ValuesIn(kHiddenCases),
                         [](const auto& info) { return std::string(info.param.label); });

class DanglingLinkOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("IN.TXT", kPoint1001);
    std::filesystem::create_symlink("ZIEL.KOR", folder / "OUT.KOR");
  }
  bool StillDangling() const {
    struct stat facts {};
    return ::lstat((folder / "OUT.KOR").c_str(), &facts) == 0 && S_ISLNK(facts.st_mode) &&
           !test::Exists(folder / "ZIEL.KOR");
  }
  TempFolder folder;
};

TEST_F(DanglingLinkOutput, RefusalLeavesTheLinkAsItWas) {
  PtySession program(folder.Path());
  ASSERT_TRUE(AskedAboutTheOutput(program, "OUT"));
  program.Type("\x1b");
  EXPECT_EQ(program.WaitForExit().status, 0);
  EXPECT_TRUE(StillDangling());
}

TEST_F(DanglingLinkOutput, OverwriteWritesThroughTheLink) {
  PtySession program(folder.Path());
  ASSERT_TRUE(AskedAboutTheOutput(program, "OUT"));
  AnswerAndConvert(program, "\xC3\x9C");  // Ü as the terminal sends it
  EXPECT_EQ(test::ReadWhole(folder / "ZIEL.KOR"), kKor1001);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "OUT.KOR"));
}

constexpr int kNobody = 65534;

// Whether `user` may run the program and reach `folder`; asked in a child
// process that takes that user's id.
bool UserCanReach(int user, const std::string& folder) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool reached =
        ::setgid(static_cast<gid_t>(user)) == 0 && ::setuid(static_cast<uid_t>(user)) == 0 &&
        ::access(KK_BINARY, X_OK) == 0 && ::access(folder.c_str(), R_OK | W_OK | X_OK) == 0;
    ::_exit(reached ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderThatCannotBeListed, ExistingOutputIsStillAskedAbout) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  folder.MakeFolder("drop");
  folder.Write("drop/OUT.KOR", kOldRecords);
  // Root reads every folder whatever its mode, so the run is made as nobody,
  // who then owns the files.
  int user = e2e::kSameUser;
  if (::geteuid() == 0) {
    user = kNobody;
    for (const char* name : {"", "IN.TXT", "drop", "drop/OUT.KOR"}) {
      ASSERT_EQ(::chown((folder / name).c_str(), kNobody, kNobody), 0) << name;
    }
    if (!UserCanReach(user, folder.Path())) {
      GTEST_SKIP() << "skipped: running as root, and the user nobody (65534) cannot reach "
                   << folder.Path() << " or the program, so the folder mode would not bind";
    }
  }
  ASSERT_EQ(::chmod((folder / "drop").c_str(), 0300), 0);  // -wx: entered, not listed
  {
    PtySession program(folder.Path(), 25, 80, {}, user);
    EXPECT_TRUE(AskedAboutTheOutput(program, "drop/OUT.KOR"));
    program.Type("n");
    EXPECT_EQ(program.WaitForExit().status, 0);
  }
  ::chmod((folder / "drop").c_str(), 0700);  // so that the folder can be removed
  EXPECT_EQ(test::ReadWhole(folder / "drop/OUT.KOR"), kOldRecords);
}

}  // namespace
}  // namespace kk
