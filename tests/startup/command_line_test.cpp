/*
 * Checks what a program start does with its arguments and its TERM value. Decide passes both to
 * DecideStart with a fixed version and the English texts; the decision says whether the dialogue
 * runs, with which start file, which exit status follows and what goes to the two output streams.
 * The tests read those values instead of starting a process. The help text and the line for
 * unwritten output are checked by direct calls, and the German texts go through a call of their
 * own.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kk {
namespace {

constexpr std::string_view kVersion = "4.5.6";

// The defaults suit a test that is about the arguments alone: this terminal is not refused, so a
// refusal can come only from the arguments.
StartDecision Decide(std::vector<std::string_view> arguments,
                     std::optional<std::string_view> term = "xterm-256color") {
  return DecideStart(arguments, term, kVersion, kEnglishMessages);
}

// What a decision does, in one line, so that a table can name it.
struct Outcome {
  bool runDialogue;
  int status;
  bool printsOut;  // something on standard output
  bool printsErr;  // something on standard error
};

struct StartCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::optional<std::string_view> term;
  Outcome expected;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class DecideStartTable : public ::testing::TestWithParam<StartCase> {};

TEST_P(DecideStartTable, EndsOrRunsAsTheArgumentsAndTerminalSay) {
  const StartCase& c = GetParam();
  const StartDecision d = Decide(c.arguments, c.term);
  EXPECT_EQ(d.runDialogue, c.expected.runDialogue);
  EXPECT_EQ(d.exitStatus, c.expected.status);
  // Compares whether a stream has text, not which; exact wording is left to the tests that follow.
  // The text is shown when the comparison fails.
  EXPECT_EQ(!d.standardOutput.empty(), c.expected.printsOut) << d.standardOutput;
  EXPECT_EQ(!d.standardError.empty(), c.expected.printsErr) << d.standardError;
}

constexpr Outcome kRuns{true, 0, false, false};
constexpr Outcome kPrints{false, 0, true, false};
constexpr Outcome kRefuses{false, 2, false, true};

// Help and version count only as the sole argument, in exactly the spellings shown, and then print
// on a dumb terminal too. A single file name runs the dialogue unless the terminal is dumb; a
// missing TERM does not stop a start. An empty argument and a lone "--" are refused rather than
// taken for file names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideStartTable,
    ::testing::Values(StartCase{"NoArgument", {}, "xterm-256color", kRuns},
                      StartCase{"NoArgumentNoTerm", {}, std::nullopt, kRuns},
                      StartCase{"LinuxConsole", {}, "linux", kRuns},
                      StartCase{"DumbTerminal", {}, "dumb", kRefuses},
                      StartCase{"Help", {"--help"}, "xterm", kPrints},
                      StartCase{"Version", {"--version"}, "xterm", kPrints},
                      // Printing needs no terminal, so a dumb one does not stop it.
                      StartCase{"HelpOnDumb", {"--help"}, "dumb", kPrints},
                      StartCase{"VersionOnDumb", {"--version"}, "dumb", kPrints},
                      StartCase{"UnknownOnDumb", {"-x"}, "dumb", kRefuses},
                      StartCase{"ShortHelp", {"-h"}, "xterm", kPrints},
                      StartCase{"ShortVersion", {"-V"}, "xterm", kPrints},
                      StartCase{"ShortHelpOnDumb", {"-h"}, "dumb", kPrints},
                      StartCase{"LowerCaseV", {"-v"}, "xterm", kRefuses},
                      StartCase{"UpperCaseH", {"-H"}, "xterm", kRefuses},
                      StartCase{"ShortFormsJoined", {"-hV"}, "xterm", kRefuses},
                      StartCase{"ShortHelpTwice", {"-h", "--help"}, "xterm", kRefuses},
                      StartCase{"ShortVersionThenFile", {"-V", "IN.TXT"}, "xterm", kRefuses},
                      StartCase{"Abbreviated", {"--vers"}, "xterm", kRefuses},
                      StartCase{"UpperCase", {"--HELP"}, "xterm", kRefuses},
                      StartCase{"FileName", {"IN.TXT"}, "xterm", kRuns},
                      StartCase{"FileNameOnDumb", {"IN.TXT"}, "dumb", kRefuses},
                      StartCase{"TwoFileNames", {"A.TXT", "B.TXT"}, "xterm", kRefuses},
                      StartCase{"Empty", {""}, "xterm", kRefuses},
                      StartCase{"DoubleDash", {"--"}, "xterm", kRefuses},
                      StartCase{"HelpTwice", {"--help", "--help"}, "xterm", kRefuses},
                      StartCase{"HelpThenFile", {"--help", "IN.TXT"}, "xterm", kRefuses},
                      StartCase{"FileThenVersion", {"IN.TXT", "--version"}, "xterm", kRefuses}),
    [](const auto& info) { return std::string(info.param.name); });

// Dropped on the program, or named after it: the name as given.
TEST(DecideStart, OneFileNameIsTheDialoguesStartFile) {
  // The name must come back byte for byte: backslashes, an umlaut and a relative path are left
  // alone, and no such file has to exist.
  for (const std::string_view name :
       {"PUNKTE.TXT", "D:\\MESS\\M\u00FCll.TXT", "../mess/in.txt", "x"}) {
    const StartDecision d = Decide({name});
    EXPECT_TRUE(d.runDialogue) << name;
    EXPECT_EQ(d.startFile, name);
  }
  EXPECT_EQ(Decide({}).startFile, "");
  EXPECT_EQ(Decide({"-x"}).startFile, "");
}

TEST(DecideStart, VersionIsTheProgramNameAndNumberThenTheLicence) {
  EXPECT_EQ(Decide({"--version"}).standardOutput,
            "koordkonv 4.5.6\nCopyright (c) 2026 the koordkonv authors; MIT licence\n");
}

TEST(DecideStart, HelpIsTheUsageText) {
  // Compared with HelpText itself, so this shows only that the right text is chosen; what the text
  // holds is checked further down.
  EXPECT_EQ(Decide({"--help"}).standardOutput, HelpText(kEnglishMessages, kVersion));
}

TEST(DecideStart, ShortFormsPrintWhatTheLongFormsPrint) {
  const struct {
    std::string_view shortForm;
    std::string_view longForm;
  } cases[] = {{"-h", "--help"}, {"-V", "--version"}};
  for (const auto& c : cases) {
    const StartDecision shortOne = Decide({c.shortForm});
    const StartDecision longOne = Decide({c.longForm});
    EXPECT_EQ(shortOne.standardOutput, longOne.standardOutput) << c.shortForm;
    EXPECT_EQ(shortOne.exitStatus, 0) << c.shortForm;
  }
  // The loop would pass as well if all four arguments printed one and the same text; this rules
  // that out.
  EXPECT_NE(Decide({"-h"}).standardOutput, Decide({"-V"}).standardOutput);
}

TEST(UnwrittenTextLine, IsOneLineWithTheReasonAndNoControls) {
  const std::string line = UnwrittenTextLine(kEnglishMessages, "No space left on device");
  // rfind from position 0 can match only at the start, so it tests for a prefix.
  EXPECT_EQ(line.rfind("koordkonv: ", 0), 0u) << line;
  EXPECT_NE(line.find(": No space left on device\n"), std::string::npos) << line;
  EXPECT_EQ(UnwrittenTextLine(kEnglishMessages, "a\x1b[2Jb").find('\x1b'), std::string::npos);
  EXPECT_NE(kUnwrittenTextStatus, 0);
}

TEST(DecideStart, RefusalIsOneLineThatNamesTheFirstArgumentOutOfPlace) {
  // After a leading option the second argument is the one out of place; a file name followed by an
  // option is itself named.
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view named;
  } cases[] = {{{"--bogus"}, "--bogus"},
               {{"--help", "--bogus"}, "--bogus"},
               {{"IN.TXT", "--version"}, "IN.TXT"},
               {{"--version", "--help"}, "--help"}};
  for (const auto& c : cases) {
    const std::string line = Decide(c.arguments).standardError;
    // The colon before and the bracket after belong to the search. The line closes with a hint
    // that contains --help, so a search for the bare argument would succeed in the last case
    // whichever one was named.
    EXPECT_NE(line.find(": " + std::string(c.named) + " ("), std::string::npos) << line;
    // The first line end must also be the last byte. For an empty line both sides would be npos
    // and agree; the search above has ruled that out.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  }
}

TEST(DecideStart, DumbTerminalRefusalIsOneLineThatSaysWhy) {
  const std::string line = Decide({}, "dumb").standardError;
  EXPECT_NE(line.find("TERM=dumb"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

// An argument is echoed to a terminal: nothing in it may reach the terminal
// as a control. Printable text, umlauts among it, stays as typed.
struct EchoCase {
  const char* name;
  std::string_view argument;
  std::string_view shown;
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.name; }

class RefusalEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(RefusalEcho, ShowsTheArgumentWithoutItsControls) {
  const EchoCase& c = GetParam();
  // Behind another argument: alone, a name that is no option starts the dialogue.
  const std::string line = Decide({"--version", c.argument}).standardError;
  EXPECT_NE(line.find(": " + std::string(c.shown) + " ("), std::string::npos) << line;
}

// A control character becomes one '?', however many bytes it has: U+009B takes two in UTF-8. Bytes
// that form no valid UTF-8 become one '?' each, so the overlong pair gives two and the surrogate
// three. Some literals are split because a hex escape takes in all hex digits that follow: in
// "\x9b2J" the 2 would become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalEcho,
    ::testing::Values(EchoCase{"Plain", "--hilfe", "--hilfe"},
                      EchoCase{"Umlauts", "M\xc3\xbcll.txt", "M\xc3\xbcll.txt"},
                      EchoCase{"Euro", "\xe2\x82\xac", "\xe2\x82\xac"},
                      EchoCase{"EscapeSequence", "\x1b[2J", "?[2J"},
                      EchoCase{"NewLine", "a\nb", "a?b"}, EchoCase{"CarriageReturn", "a\rb", "a?b"},
                      EchoCase{"Delete", "a\x7f", "a?"},
                      // U+009B is a control sequence introducer on some terminals.
                      EchoCase{"C1ControlAsUtf8",
                               "a\xc2\x9b"
                               "2J",
                               "a?2J"},
                      EchoCase{"LoneC1Byte",
                               "a\x9b"
                               "2J",
                               "a?2J"},
                      EchoCase{"Overlong", "\xc0\x9b", "??"},
                      EchoCase{"Surrogate", "\xed\xa0\x80", "???"},
                      EchoCase{"CutShort", "a\xc3", "a?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The number of columns a UTF-8 line takes (every character one column).
std::size_t Columns(std::string_view line) {
  std::size_t columns = 0;
  // Counts the bytes that begin a character; continuation bytes have the form 10xxxxxx and are
  // passed over. "M\xc3\xbc" has three bytes and takes two columns.
  for (char byte : line) columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return columns;
}

TEST(HelpText, FitsAnEightyColumnTerminal) {
  for (const Messages* texts : {&kEnglishMessages, &kGermanMessages}) {
    // A longer version than kVersion, eight characters against five, so a title line that only
    // just fits shows.
    std::istringstream lines(HelpText(*texts, "10.20.30"));
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(Columns(line), 80u) << line;
  }
}

// Each help is one language from its title to its last line, gives every
// status, and names the way to the other language's help.
TEST(HelpText, IsOneLanguageWithTheVersionTheStatusesAndTheWayToTheOther) {
  const struct {
    const Messages* texts;
    std::string_view own;
    std::string_view other;
    std::string_view otherWay;
  } cases[] = {
      {&kEnglishMessages, "Exit status:", "Exit-Status:", "LANG=de_DE.UTF-8 koordkonv --help"},
      {&kGermanMessages, "Exit-Status:", "Exit status:", "LC_ALL=C koordkonv --help"},
  };
  for (const auto& c : cases) {
    const std::string text = HelpText(*c.texts, kVersion);
    const std::size_t statuses = text.find(c.own);
    // ASSERT, since the status searches below begin at this position; with npos they would all
    // fail and hide the cause.
    ASSERT_NE(statuses, std::string::npos) << c.own;
    EXPECT_EQ(text.find(c.other), std::string::npos) << c.other;
    EXPECT_EQ(text.rfind("koordkonv 4.5.6 ", 0), 0u);
    // Starting at 1 skips the title already found at 0, so a hit would be a second one.
    EXPECT_EQ(text.find("koordkonv 4.5.6", 1), std::string::npos) << "one title only";
    // The blanks are part of the search: "  1  " cannot be found inside "130  ". Each search
    // begins at the heading again, so the order of the entries is not checked.
    for (std::string_view status :
         {"  0  ", "  1  ", "  2  ", " 53  ", " 58  ", "130  ", "128+N  "}) {
      EXPECT_NE(text.find(status, statuses), std::string::npos) << status;
    }
    EXPECT_NE(text.find(c.otherWay), std::string::npos) << c.otherWay;
  }
}

TEST(DecideStart, EveryTextIsInTheLanguageOfItsTable) {
  const auto german = [](std::vector<std::string_view> arguments,
                         std::optional<std::string_view> term = "xterm") {
    return DecideStart(arguments, term, kVersion, kGermanMessages);
  };
  EXPECT_EQ(german({"--help"}).standardOutput, HelpText(kGermanMessages, kVersion));
  EXPECT_EQ(german({"--version"}).standardOutput,
            "koordkonv 4.5.6\nCopyright (c) 2026 die Autoren von koordkonv; MIT-Lizenz\n");
  // Whole lines are compared from here on, so they change together with the message tables. The
  // hint in brackets reads the same in both languages.
  EXPECT_EQ(german({"--bogus"}).standardError,
            "koordkonv: unbekanntes Argument: --bogus (koordkonv --help)\n");
  EXPECT_EQ(german({}, "dumb").standardError,
            "koordkonv: braucht ein Terminal, das den Cursor setzen kann, nicht TERM=dumb\n");
  EXPECT_EQ(Decide({"--bogus"}).standardError,
            "koordkonv: unknown argument: --bogus (koordkonv --help)\n");
  // An umlaut in the reason passes unchanged, while an escape byte does not.
  EXPECT_EQ(UnwrittenTextLine(kGermanMessages, "Datenträger voll"),
            "koordkonv: Ausgabe nicht geschrieben: Datenträger voll\n");
}

}  // namespace
}  // namespace kk
