// The real program's messages in the user's language: --help, a usage error
// and a batch run each print one language, German for a German locale and
// English otherwise, whatever the other variables say.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/argument_run.h"
#include "e2e/point_1001.h"
#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ArgumentRun;
using e2e::ChildLocale;
using e2e::RunWithLocale;
using test::TempFolder;

struct LocaleCase {
  const char* name;
  ChildLocale locale;
  bool german;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

// Words that only one of the two languages has, in each of the three texts.
struct Words {
  std::string_view help;
  std::string_view usage;
  std::string_view batch;
};
constexpr Words kGerman{"Aufruf:", "unbekannte Option", "Punkt"};
constexpr Words kEnglish{"Usage:", "unknown option", "point"};

class OneLanguage : public ::testing::TestWithParam<LocaleCase> {
 protected:
  ArgumentRun Run(const std::vector<std::string>& arguments) {
    return RunWithLocale(folder.Path(), arguments, GetParam().locale);
  }
  TempFolder folder;
};

TEST_P(OneLanguage, HelpUsageErrorAndBatchLinesSpeakTheLocalesLanguage) {
  const Words& own = GetParam().german ? kGerman : kEnglish;
  const Words& other = GetParam().german ? kEnglish : kGerman;

  const ArgumentRun help = Run({"--help"});
  EXPECT_EQ(help.end.status, 0);
  EXPECT_NE(help.standardOutput.find(own.help), std::string::npos) << help.standardOutput;
  EXPECT_EQ(help.standardOutput.find(other.help), std::string::npos) << help.standardOutput;

  const ArgumentRun usage = Run({"--kor", "--bogus", "IN.TXT"});
  EXPECT_EQ(usage.end.status, 2);
  EXPECT_NE(usage.standardError.find(own.usage), std::string::npos) << usage.standardError;
  EXPECT_EQ(usage.standardError.find(other.usage), std::string::npos) << usage.standardError;
  EXPECT_EQ(usage.standardError.find(" / "), std::string::npos) << usage.standardError;

  folder.Write("PUNKTE.TXT", e2e::kPoint1001);
  const ArgumentRun batch = Run({"--kor", "--columns", "1-10,11-23,25-36,37-45", "PUNKTE.TXT"});
  EXPECT_EQ(batch.end.status, 0);
  EXPECT_EQ(batch.standardError, "PUNKTE.TXT → PUNKTE.KOR: 1 " + std::string(own.batch) + "\n");
}

// The notice of a too small window is the user's language; the dialogue
// behind it stays German.
TEST(NoticeLanguage, TheTooSmallNoticeIsEnglishAndTheDialogueGerman) {
  if (e2e::ProgramUnderTest().UnderWine()) GTEST_SKIP() << "under Wine the screen has no window";
  TempFolder folder;
  e2e::PtyStart start;
  start.rows = 24;
  start.locale = ChildLocale{std::nullopt, std::nullopt, "en_US.UTF-8"};
  e2e::PtySession program(folder.Path(), start);
  ASSERT_TRUE(program.WaitForText("This program needs a window of at least 80 columns"));
  EXPECT_TRUE(program.Screen().Shows("Quit with"));
  EXPECT_TRUE(program.Screen().RowText(2).rfind("Ctrl+C.", 0) == 0) << program.Screen().RowText(2);
  EXPECT_FALSE(program.Screen().Shows("Dieses Programm"));
  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
}

// Under Wine the Windows program takes its user interface language from
// LC_ALL; the LANG-only cases are the Linux program's.
ChildLocale Only(std::optional<std::string> lcAll, std::optional<std::string> lang) {
  return {std::move(lcAll), std::nullopt, std::move(lang)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneLanguage,
    ::testing::Values(
#ifndef KK_WINDOWS_EXE
        LocaleCase{"LangGerman", Only(std::nullopt, "de_DE.UTF-8"), true},
        LocaleCase{"LangEnglish", Only(std::nullopt, "en_US.UTF-8"), false},
        LocaleCase{"LcMessagesOverLang", {std::nullopt, "de_AT", "en_US.UTF-8"}, true},
        LocaleCase{"NothingSet", Only(std::nullopt, std::nullopt), false},
#endif
        LocaleCase{"LcAllC", Only("C", "de_DE.UTF-8"), false},
        LocaleCase{"LcAllGerman", Only("de_DE.UTF-8", "en_US.UTF-8"), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kk
