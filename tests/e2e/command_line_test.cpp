// The real program's command line: what it prints where, and how it ends,
// before and without any use of the terminal.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/argument_run.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ArgumentRun;
using e2e::RunWithArguments;
using e2e::RunWithOutputInto;
using test::TempFolder;

const std::optional<std::string> kXterm = "xterm-256color";

TEST(ProgramCommandLine, VersionPrintsTheBuildsVersionAndEndsWithZero) {
  TempFolder folder;
  const ArgumentRun run = RunWithArguments(folder.Path(), {"--version"}, kXterm);
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.status, 0);
  EXPECT_EQ(run.standardOutput,
            "koordkonv " KK_VERSION "\nCopyright (c) 2026 die Autoren von koordkonv; MIT-Lizenz\n");
  EXPECT_EQ(run.standardError, "");
}

TEST(ProgramCommandLine, HelpPrintsTheUsageTextAndEndsWithZeroAlsoOnADumbTerminal) {
  TempFolder folder;
  for (const std::optional<std::string>& term : {kXterm, std::optional<std::string>("dumb")}) {
    const ArgumentRun run = RunWithArguments(folder.Path(), {"--help"}, term);
    EXPECT_EQ(run.end.status, 0) << *term;
    EXPECT_EQ(run.standardOutput.rfind("koordkonv " KK_VERSION, 0), 0u) << run.standardOutput;
    EXPECT_NE(run.standardOutput.find("Exit-Status:"), std::string::npos);
    EXPECT_EQ(run.standardOutput.find('\x1b'), std::string::npos) << "no terminal controls";
    EXPECT_EQ(run.standardError, "");
  }
}

TEST(ProgramCommandLine, ShortFormsPrintWhatTheLongFormsPrint) {
  TempFolder folder;
  const struct {
    const char* shortForm;
    const char* longForm;
  } cases[] = {{"-h", "--help"}, {"-V", "--version"}};
  for (const auto& c : cases) {
    const ArgumentRun shortRun = RunWithArguments(folder.Path(), {c.shortForm}, kXterm);
    const ArgumentRun longRun = RunWithArguments(folder.Path(), {c.longForm}, kXterm);
    EXPECT_EQ(shortRun.end.status, 0) << c.shortForm;
    EXPECT_FALSE(shortRun.standardOutput.empty()) << c.shortForm;
    EXPECT_EQ(shortRun.standardOutput, longRun.standardOutput) << c.shortForm;
    EXPECT_EQ(shortRun.standardError, "") << c.shortForm;
  }
}

// A full disk refuses the text: the run says so on standard error and does
// not end as if it had been printed.
TEST(ProgramCommandLine, AHelpOrVersionTextThatCannotBeWrittenIsALineOnStandardErrorAndOne) {
  TempFolder folder;
  for (const char* argument : {"--help", "-h", "--version", "-V"}) {
    const ArgumentRun run = RunWithOutputInto("/dev/full", folder.Path(), {argument}, kXterm);
    EXPECT_TRUE(run.end.exited) << argument;
    EXPECT_EQ(run.end.status, 1) << argument;
    EXPECT_EQ(run.standardError.rfind("koordkonv: ", 0), 0u) << run.standardError;
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
  }
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> term;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ProgramRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refused start writes one line to standard error and nothing at all to
// standard output: no screen, no escape sequence, no file.
TEST_P(ProgramRefusal, EndsWithTwoAndOneLineOnStandardError) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  folder.Write("IN.TXT", "1001  4512345.678  5412345.670  123.400\r\n");
  const ArgumentRun run = RunWithArguments(folder.Path(), c.arguments, c.term);
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.status, 2);
  EXPECT_EQ(run.standardOutput, "");
  ASSERT_FALSE(run.standardError.empty());
  EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
  EXPECT_EQ(run.standardError.find('\x1b'), std::string::npos) << run.standardError;
  EXPECT_FALSE(test::Exists(folder / ".KOR"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRefusal,
    ::testing::Values(
        RefusalCase{"UnknownOption", {"--bogus"}, kXterm},
        RefusalCase{"ShortOption", {"-v"}, kXterm},
        RefusalCase{"TwoFileNames", {"IN.TXT", "IN.TXT"}, kXterm},
        RefusalCase{"EmptyArgument", {""}, kXterm},
        RefusalCase{"SecondArgument", {"--version", "IN.TXT"}, kXterm},
        RefusalCase{"EscapeInArgument", {"-\x1b[2J"}, kXterm},
        RefusalCase{"FileNameOnDumbTerminal", {"IN.TXT"}, std::optional<std::string>("dumb")},
        RefusalCase{"DumbTerminal", {}, std::optional<std::string>("dumb")},
        RefusalCase{"UnknownOnDumbTerminal", {"-x"}, std::optional<std::string>("dumb")}),
    [](const auto& info) { return std::string(info.param.name); });

// Wine reads the arguments in the character set of the locale, which must be
// one this machine has: UTF-8, with English messages.
const e2e::ChildLocale kUtf8Locale{"C.UTF-8", std::nullopt, std::nullopt};

// The refusal shows the argument as it was given, umlauts and all: on
// Windows it is read from the wide command line, not the code page's.
TEST(ProgramCommandLine, ARefusedArgumentIsEchoedWithItsCharacters) {
  TempFolder folder;
  for (const std::string argument : {"--m\xC3\xBCll",
                                     "-\xC5\x81\xC3\xB3"
                                     "d\xC5\xBA"}) {
    const ArgumentRun run = e2e::RunWithLocale(folder.Path(), {argument}, kUtf8Locale);
    EXPECT_EQ(run.end.status, 2);
    EXPECT_NE(run.standardError.find(": " + argument + " ("), std::string::npos)
        << run.standardError;
  }
}

// A file to start the dialogue with: a name the dialogue cannot show is not
// typed as another one, and a folder that is not there is not the working
// folder's file of that name. Each is one line on standard error.
TEST(ProgramCommandLine, AStartFileTheDialogueCannotTakeEndsBeforeTheScreen) {
  TempFolder folder;
  const std::string lodz =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA.TXT";
  folder.Write(lodz, "1001  4512345.678  5412345.670  123.400\r\n");
  folder.Write("IN.TXT", "1001  4512345.678  5412345.670  123.400\r\n");
  const struct {
    std::string argument;
    int status;
  } cases[] = {{lodz, 64}, {"nowhere/IN.TXT", 76}};
  for (const auto& c : cases) {
    const ArgumentRun run = e2e::RunWithLocale(folder.Path(), {c.argument}, kUtf8Locale);
    EXPECT_EQ(run.end.status, c.status) << c.argument;
    EXPECT_EQ(run.standardOutput, "") << c.argument;
    EXPECT_EQ(run.standardError.rfind("koordkonv: " + c.argument + ": ", 0), 0u)
        << run.standardError;
    EXPECT_NE(run.standardError.find(" " + std::to_string(c.status) + " ("), std::string::npos)
        << run.standardError;
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
  }
}

TEST(ProgramCommandLine, WithoutArgumentsOrTermTheDialogueStillRuns) {
  TempFolder folder;
  const ArgumentRun run = RunWithArguments(folder.Path(), {}, std::nullopt);
  // The keys (an empty pipe) end at once, after the first screen was drawn.
  EXPECT_EQ(run.end.status, 1);
  EXPECT_NE(run.standardOutput.find("Dateiname eingeben: "), std::string::npos);
}

}  // namespace
}  // namespace kk
