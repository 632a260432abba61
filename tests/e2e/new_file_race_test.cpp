// A file that another program makes between the program's check that found
// no file and its open is refused with 58 and left as it was, in the batch
// mode and in the dialogue. The other program is a library loaded into the
// program (tests/support/rival_writer.cpp) that makes the file at that open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "e2e/argument_run.h"
#include "e2e/point_1001.h"
#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::kKor1001;
using e2e::kLayoutKeys;
using e2e::kPoint1001;
using test::TempFolder;

constexpr const char* kOtherProgramsBytes = "OTHER PROGRAM\r\n";

// The variables the library reads, set for the programs this test starts and
// taken away again.
class OtherProgram {
 public:
  explicit OtherProgram(const char* path) {
    Set("LD_PRELOAD", KK_RIVAL_WRITER);
    Set("KK_RIVAL_PATH", path);
    Set("KK_RIVAL_BYTES", kOtherProgramsBytes);
    // A sanitizer build would refuse a library loaded before its own.
    Set("ASAN_OPTIONS", "verify_asan_link_order=0");
  }
  ~OtherProgram() {
    for (const char* name : {"LD_PRELOAD", "KK_RIVAL_PATH", "KK_RIVAL_BYTES", "ASAN_OPTIONS"}) {
      unsetenv(name);
    }
    if (asanOptions_) setenv("ASAN_OPTIONS", asanOptions_->c_str(), 1);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

 private:
  void Set(const char* name, const char* value) {
    if (std::string_view(name) == "ASAN_OPTIONS" && std::getenv(name) != nullptr) {
      asanOptions_ = std::getenv(name);
      setenv(name, (*asanOptions_ + ":" + value).c_str(), 1);
      return;
    }
    setenv(name, value, 1);
  }
  std::optional<std::string> asanOptions_;
};

TEST(NewFileRace, TheBatchModeRefusesTheOtherProgramsFileWith58AndTakesTheNextInput) {
  TempFolder folder;
  folder.Write("A.TXT", kPoint1001);
  folder.Write("B.TXT", kPoint1001);
  e2e::ArgumentRun run;
  {
    const OtherProgram other("A.KOR");
    run = e2e::RunWithArguments(folder.Path(),
                                {"--kor", "--columns", "1-10,11-23,25-36,37-45", "A.TXT", "B.TXT"},
                                std::nullopt);
  }
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.status, 58) << run.standardError;
  EXPECT_EQ(test::ReadWhole(folder / "A.KOR"), kOtherProgramsBytes);
  EXPECT_EQ(test::ReadWhole(folder / "B.KOR"), kKor1001);
  EXPECT_EQ(run.standardError,
            "A.TXT: Fehler 58 (Datei schon vorhanden)\n"
            "B.TXT → B.KOR: 1 Punkt\n"
            "Dateien umgewandelt: 1, Punkte geschrieben: 1, Dateien fehlgeschlagen: 1\n");
}

TEST(NewFileRace, TheDialogueStopsWithError58AndLeavesTheOtherProgramsFile) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  const OtherProgram other("OUT.KOR");
  e2e::PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("IN.TXT\rkOUT\r");
  ASSERT_TRUE(program.WaitForText("Jede zweite Zeile löschen?")) << "OUT.KOR was not there";
  program.Type(std::string("n") + kLayoutKeys);
  const e2e::ChildEnd end = program.WaitForExit();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.status, 58);
  EXPECT_TRUE(program.Screen().Shows("Error 58 at pgm-ctr: "));
  EXPECT_EQ(test::ReadWhole(folder / "OUT.KOR"), kOtherProgramsBytes);
}

}  // namespace
}  // namespace kk
