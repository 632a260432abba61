// The real program's batch mode: the same bytes and statuses as the dialogue
// with the same answers, many files in one call, the points-only filter, the
// ruler, the progress line on a terminal, and wildcards on Windows.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/progress_line.h"
#include "e2e/argument_run.h"
#include "e2e/fifo_feed.h"
#include "e2e/point_1001.h"
#include "e2e/pty_session.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ArgumentRun;
using e2e::ChildEnd;
using e2e::kKor1001;
using e2e::kPoint1001;
using e2e::RunWithArguments;
using test::TempFolder;
using namespace std::chrono_literals;

const std::optional<std::string> kXterm = "xterm-256color";
// The columns of kPoint1001, as the batch mode takes them.
constexpr const char* kColumns1001 = "1-10,11-23,25-36,37-45";

// Point number in columns 1-10, the coordinates in 20 columns each.
std::string PointLine(std::string_view name, std::string_view east, std::string_view north,
                      std::string_view height) {
  auto padded = [](std::string_view text, std::size_t width) {
    std::string field(text);
    field.resize(width, ' ');
    return field;
  };
  return padded(name, 10) + padded(east, 20) + padded(north, 20) + padded(height, 20) + "\r\n";
}

// Points as a surveyor's file holds them: a header line, plain and tied
// values, a UTM easting with its zone that overflows the ASC field, an empty
// line, a line without coordinates, a last line without its line end.
std::string Survey() {
  std::string text = PointLine("PktNr", "Rechtswert", "Hochwert", "Hoehe");
  const char* const values[] = {"4512345.678", "5412345.67",  "123.4",   "-52.5",
                                "2.675",       "0.0005",      "-0.0005", "12345.6785",
                                "&H1F",        "4512345,678", "1E15",    "abc"};
  for (int n = 0; n < 24; ++n) {
    text += PointLine(std::to_string(1001 + n), values[n % 12], values[(n * 5 + 3) % 12],
                      values[(n * 7 + 1) % 12]);
  }
  text += PointLine("UTM1", "32512345.678", "5412345.678", "99.9995");
  text += "\r\n";
  text += "END\r\n";
  text += "2001      4512345.6         5412345.7           1.5";
  return text;
}

std::string LongLineAt(int lineNumber) {
  std::string text;
  for (int n = 1; n < lineNumber; ++n) text += kPoint1001;
  return text + std::string(32751, 'x') + "\r\n" + kPoint1001;
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    files[name] = test::ReadWhole(folder / name);
  }
  return files;
}

// One layout, answered in the dialogue and given on the command line.
struct SameRunCase {
  const char* name;
  std::string input;
  const char* existingOutput;  // OUT.KOR or OUT.ASC already there with these bytes; nullptr: none
  bool asc;
  bool skip;
  const char* columnKeys;  // typed in the dialogue
  const char* columns;     // given to --columns
  const char* leave;       // the overwrite question's answer and its option; "" when not asked
  int status;
};

void PrintTo(const SameRunCase& c, std::ostream* os) { *os << c.name; }

std::string DialogueKeys(const SameRunCase& c) {
  std::string keys = std::string("IN.TXT\r") + (c.asc ? "a" : "k") + "OUT\r";
  if (std::string_view(c.leave) == "--append") keys += "a";
  if (std::string_view(c.leave) == "--overwrite") keys += "\xc3\x9c";
  return keys + (c.skip ? "j" : "n") + c.columnKeys + "n";
}

std::vector<std::string> BatchArguments(const SameRunCase& c) {
  std::vector<std::string> arguments = {c.asc ? "--asc" : "--kor", "--columns", c.columns,
                                        "--output", "OUT"};
  if (c.skip) arguments.push_back("--every-second-line");
  if (*c.leave != '\0') arguments.push_back(c.leave);
  arguments.push_back("IN.TXT");
  return arguments;
}

void PutFiles(const TempFolder& folder, const SameRunCase& c) {
  folder.Write("IN.TXT", c.input);
  if (c.existingOutput != nullptr) {
    folder.Write(c.asc ? "OUT.ASC" : "OUT.KOR", c.existingOutput);
  }
}

class SameAsTheDialogue : public ::testing::TestWithParam<SameRunCase> {};

TEST_P(SameAsTheDialogue, WritesTheSameFilesAndEndsTheSameWay) {
  const SameRunCase& c = GetParam();
  TempFolder dialogueFolder;
  PutFiles(dialogueFolder, c);
  std::string screen;
  const ChildEnd dialogue = e2e::RunWithPipes(dialogueFolder.Path(), DialogueKeys(c), screen, 30s);
  TempFolder batchFolder;
  PutFiles(batchFolder, c);
  const ArgumentRun batch = RunWithArguments(batchFolder.Path(), BatchArguments(c), kXterm, 30s);

  // The dialogue did what the case is about, so that equal runs mean something.
  ASSERT_TRUE(dialogue.exited);
  ASSERT_EQ(dialogue.status, c.status);
  EXPECT_TRUE(batch.end.exited);
  EXPECT_EQ(batch.end.status, c.status) << batch.standardError;
  auto dialogueFiles = FilesIn(dialogueFolder);
  const auto batchFiles = FilesIn(batchFolder);
  // A new file that a stop left without a record stays in the dialogue; the
  // batch mode takes it away again.
  const std::string output = c.asc ? "OUT.ASC" : "OUT.KOR";
  if (c.status != 0 && c.existingOutput == nullptr && dialogueFiles[output].empty()) {
    dialogueFiles.erase(output);
    EXPECT_EQ(batchFiles.count(output), 0u);
  }
  EXPECT_EQ(batchFiles.size(), dialogueFiles.size());
  for (const auto& [name, bytes] : dialogueFiles) {
    const auto found = batchFiles.find(name);
    ASSERT_NE(found, batchFiles.end()) << name;
    EXPECT_EQ(found->second.size(), bytes.size()) << name;
    EXPECT_TRUE(found->second == bytes) << name;
  }
  EXPECT_EQ(batch.standardOutput, "");
  // One line for the file; a warning may follow it (the survey holds "4512345,678").
  const std::string_view error = batch.standardError;
  const std::size_t firstLineEnd = error.find('\n');
  ASSERT_NE(firstLineEnd, std::string::npos) << error;
  for (std::size_t at = firstLineEnd + 1; at < error.size(); at = error.find('\n', at) + 1) {
    const std::string_view warning = "IN.TXT: Warnung: ";
    EXPECT_EQ(error.substr(at, warning.size()), warning) << error;
  }
  EXPECT_EQ(error.back(), '\n');
}

constexpr const char* kAllKeys = "1\r10\r11\r30\r31\r50\r51\r70\r";
constexpr const char* kAll = "1-10,11-30,31-50,51-70";
constexpr const char* kEndOfDataOutput = "OLD       1.0000      2.0000      3.0000\r\n\x1aREST\r\n";

INSTANTIATE_TEST_SUITE_P(
    Layouts, SameAsTheDialogue,
    ::testing::Values(
        SameRunCase{"Kor", Survey(), nullptr, false, false, kAllKeys, kAll, "", 0},
        SameRunCase{"AscEveryOtherLine", Survey(), nullptr, true, true, kAllKeys, kAll, "", 0},
        SameRunCase{"KorEveryOtherLine", Survey(), nullptr, false, true, kAllKeys, kAll, "", 0},
        SameRunCase{"AscWithItsPercentOverflow", Survey(), nullptr, true, false, kAllKeys, kAll, "",
                    0},
        SameRunCase{"KorWithoutHeight", Survey(), nullptr, false, false,
                    "1\r10\r11\r30\r31\r50\r0\r0\r", "1-10,11-30,31-50", "", 0},
        SameRunCase{"ColumnsReadAsTyped", Survey(), nullptr, false, false,
                    "0.6\r10.4\r&HB\r30\r31\r50.5\r51\r7E1\r", "0.6-10.4,&HB-30,31-50.5,51-7E1", "",
                    0},
        SameRunCase{"KorAppendedAtTheEndOfDataMark", Survey(), kEndOfDataOutput, false, false,
                    kAllKeys, kAll, "--append", 0},
        SameRunCase{"AscOverwritten", Survey(), kEndOfDataOutput, true, true, kAllKeys, kAll,
                    "--overwrite", 0},
        SameRunCase{"StopAtAnEmptyInput", "", nullptr, false, false, kAllKeys, kAll, "", 62},
        SameRunCase{"StopAtAnEmptyInputBeforeAppending", "", kEndOfDataOutput, false, false,
                    kAllKeys, kAll, "--append", 62},
        SameRunCase{"StopAtALongLineInThePreview", LongLineAt(3), nullptr, false, false, kAllKeys,
                    kAll, "", 15},
        SameRunCase{"StopAtALongLineInThePass", LongLineAt(30), nullptr, true, false, kAllKeys,
                    kAll, "", 15}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns the dialogue takes and the conversion cannot use (a stop at every
// line, or a height that is none) are bad usage here: nothing is opened, an
// old output is left as it was.
TEST(BatchMode, ColumnsTheConversionCannotUseEndTheCallBeforeAnyFile) {
  for (const char* columns : {"0-10,11-30,31-50,51-70", "1-10,11-30,31-50,70-51"}) {
    TempFolder folder;
    folder.Write("IN.TXT", Survey());
    folder.Write("IN.KOR", "OLD\r\n");
    const ArgumentRun run = RunWithArguments(
        folder.Path(), {"--kor", "--overwrite", "--columns", columns, "IN.TXT"}, kXterm);
    EXPECT_EQ(run.end.status, 2) << columns;
    EXPECT_EQ(run.standardError.find("koordkonv: --columns: "), 0u) << run.standardError;
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
    EXPECT_EQ(test::ReadWhole(folder / "IN.KOR"), "OLD\r\n") << columns;
    EXPECT_EQ(FilesIn(folder).size(), 2u) << columns;
  }
}

// Forty files in one call: one of them missing, one with its output there
// already. Each of the others is converted, and each has its line.
TEST(BatchMode, FortyFilesInOneCall) {
  TempFolder folder;
  std::vector<std::string> arguments = {"--kor", "--columns", kColumns1001};
  std::string expectedMessages;
  for (int n = 1; n <= 40; ++n) {
    const std::string stem = "P" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    arguments.push_back(stem + ".TXT");
    if (n == 17) {
      expectedMessages += stem + ".TXT: Fehler 53 (Datei nicht gefunden)\n";
      continue;
    }
    std::string input;
    for (int k = 0; k < n; ++k) input += kPoint1001;
    folder.Write(stem + ".TXT", input);
    if (n == 23) {
      folder.Write(stem + ".KOR", "ALT\r\n");
      expectedMessages += stem + ".TXT → " + stem +
                          ".KOR: Fehler 58 (Datei schon vorhanden; --overwrite ersetzt sie, "
                          "--append hängt an)\n";
      continue;
    }
    expectedMessages += stem + ".TXT → " + stem + ".KOR: " + std::to_string(n) +
                        (n == 1 ? " Punkt\n" : " Punkte\n");
  }
  expectedMessages +=
      "Dateien umgewandelt: 38, Punkte geschrieben: 780, Dateien fehlgeschlagen: 2\n";
  const ArgumentRun run = RunWithArguments(folder.Path(), arguments, kXterm, 60s);
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.status, 53) << "the first file that failed";
  EXPECT_EQ(run.standardError, expectedMessages);
  EXPECT_EQ(run.standardOutput, "");
  int converted = 0;
  for (int n = 1; n <= 40; ++n) {
    const std::string stem = "P" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    if (n == 17 || n == 23) continue;
    std::string expected;
    for (int k = 0; k < n; ++k) expected += kKor1001;
    EXPECT_EQ(test::ReadWhole(folder / (stem + ".KOR")), expected) << stem;
    ++converted;
  }
  EXPECT_EQ(converted, 38);
  EXPECT_EQ(test::ReadWhole(folder / "P23.KOR"), "ALT\r\n");
  EXPECT_FALSE(test::Exists(folder / "P17.KOR"));
}

// A total station's export: a header, empty lines, station and orientation
// records and an END line among the points.
TEST(BatchMode, PointsOnlyLeavesOutTheInstrumentsOtherLines) {
  TempFolder folder;
  folder.Write("MESS.TXT", std::string("PktNr     Rechtswert  Hochwert    Hoehe\r\n") + "\r\n" +
                               "STANDPUNKT  A" + std::string(23, ' ') + "IH=1.550\r\n" +
                               kPoint1001 + "ORIENTIERUNG  ZIEL A\r\n" + kPoint1001 + "\r\n" +
                               "END\r\n");
  const ArgumentRun run = RunWithArguments(
      folder.Path(), {"--kor", "--points-only", "--columns", kColumns1001, "MESS.TXT"}, kXterm);
  EXPECT_EQ(run.end.status, 0);
  EXPECT_EQ(run.standardError,
            "MESS.TXT → MESS.KOR: 2 Punkte, 6 Zeilen ohne Koordinaten übergangen\n");
  EXPECT_EQ(test::ReadWhole(folder / "MESS.KOR"), std::string(kKor1001) + kKor1001);
}

TEST(BatchMode, RulerPrintsThePreviewAsText) {
  TempFolder folder;
  folder.Write("IN.TXT", std::string("M\x81ller\tA\r\n") + kPoint1001);
  const ArgumentRun run = RunWithArguments(folder.Path(), {"--ruler", "IN.TXT"}, kXterm);
  EXPECT_EQ(run.end.status, 0);
  EXPECT_EQ(run.standardOutput,
            "         1         2         3         4         5         6         7         8\n"
            "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n"
            "Müller○A\n"
            "1001      4512345.678   5412345.67  123.4\n"
            "Vorschlag: --columns 1-10,11-21,22-34,35-41\n");
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(FilesIn(folder).size(), 1u) << "nothing written";
}

// A pipe the test keeps feeding: the conversion lasts until the test ends
// the feed, however fast the machine converts. A batch of lines more than one
// progress interval, a pause between batches so that the feed stays small.
constexpr int kFeedBatchLines = 5000;
constexpr auto kFeedPause = 20ms;

TEST(BatchMode, ProgressIsShownOnATerminalAndClearedAtTheEnd) {
  if (e2e::ProgramUnderTest().UnderWine()) GTEST_SKIP() << "Wine's console holds the screen";
  TempFolder folder;
  e2e::FifoFeed feed(folder / "GROSS.TXT", kPoint1001, kFeedBatchLines, kFeedPause);
  ASSERT_TRUE(feed.Ready());
  e2e::PtyStart start;
  start.arguments = {"--kor", "--columns", kColumns1001, "GROSS.TXT"};
  e2e::PtySession program(folder.Path(), start);
  // A pipe has no length: the points alone show how far the run has come.
  EXPECT_TRUE(program.WaitUntil(
      [&] { return program.Screen().RowText(1).rfind("GROSS.TXT: ", 0) == 0; }, 30s))
      << program.Screen().RowText(1);
  EXPECT_NE(program.Screen().RowText(1).find(" Punkte"), std::string::npos)
      << program.Screen().RowText(1);
  const std::uint64_t lines = feed.Finish();
  const ChildEnd end = program.WaitForExit(60s);
  EXPECT_EQ(end.status, 0);
  const std::string row = program.Screen().RowText(1);
  EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1),
            "GROSS.TXT → GROSS.KOR: " + std::to_string(lines) + " Punkte");
  EXPECT_EQ(test::ReadWhole(folder / "GROSS.KOR").size(), lines * std::strlen(kKor1001));
}

// In a narrow window the line is cut to fit, so that its redraws stay on one
// row and leave nothing behind.
TEST(BatchMode, ProgressFitsANarrowTerminal) {
  if (e2e::ProgramUnderTest().UnderWine()) GTEST_SKIP() << "Wine's console holds the screen";
  TempFolder folder;
  const std::string name = std::string(60, 'N') + ".TXT";
  e2e::FifoFeed feed(folder / name, kPoint1001, kFeedBatchLines, kFeedPause);
  ASSERT_TRUE(feed.Ready());
  e2e::PtyStart start;
  start.columns = 40;
  start.arguments = {"--kor", "--columns", kColumns1001, name};
  e2e::PtySession program(folder.Path(), start);
  std::string first;
  // Two drawings with different counts: the second was drawn over the first.
  EXPECT_TRUE(program.WaitUntil(
      [&] {
        const std::string row = program.Screen().RowText(1);
        if (row.find(" Punkte") == std::string::npos) return false;
        if (first.empty()) first = row;
        return row != first;
      },
      30s))
      << program.Screen().RowText(1);
  const std::string row = program.Screen().RowText(1);
  EXPECT_EQ(row.rfind("NNNN", 0), 0u) << row;
  EXPECT_EQ(row.back(), ' ') << "the last column stays free: " << row;
  EXPECT_EQ(program.Screen().RowText(2), std::string(40, ' '));
  feed.Finish();
  EXPECT_EQ(program.WaitForExit(60s).status, 0);
}

TEST(BatchMode, NoProgressOnAPipe) {
  if (e2e::ProgramUnderTest().UnderWine()) GTEST_SKIP() << "a named pipe here is no Windows file";
  TempFolder folder;
  e2e::FifoFeed feed(folder / "GROSS.TXT", kPoint1001, kFeedBatchLines, kFeedPause);
  ASSERT_TRUE(feed.Ready());
  // The pauses alone keep the run going for longer than a progress line waits.
  const int batches = static_cast<int>(4 * kProgressDelayMs / kFeedPause.count());
  feed.StopAfter(batches);
  const ArgumentRun run = RunWithArguments(
      folder.Path(), {"--kor", "--columns", kColumns1001, "GROSS.TXT"}, kXterm, 60s);
  const std::uint64_t lines = feed.Finish();
  EXPECT_EQ(lines, static_cast<std::uint64_t>(batches) * kFeedBatchLines);
  EXPECT_EQ(run.end.status, 0);
  EXPECT_EQ(run.standardError, "GROSS.TXT → GROSS.KOR: " + std::to_string(lines) + " Punkte\n");
}

// Whether process `child` holds `path` open and sleeps (in a wait for bytes).
bool SleepsHolding(pid_t child, const std::filesystem::path& path) {
  const std::string process = "/proc/" + std::to_string(child);
  std::error_code failed;
  bool holds = false;
  for (const auto& entry : std::filesystem::directory_iterator(process + "/fd", failed)) {
    holds = holds || std::filesystem::read_symlink(entry.path(), failed) == path;
  }
  std::ifstream stat(process + "/stat");
  std::string pid, name, state;
  stat >> pid >> name >> state;
  return holds && state == "S";
}

// A named pipe opened before anybody writes into it is waited for, then read
// to its writer's end: never taken for an empty file.
TEST(BatchMode, ANamedPipeIsReadOnceItsWriterComes) {
  if (e2e::ProgramUnderTest().UnderWine()) GTEST_SKIP() << "a named pipe here is no Windows file";
  TempFolder folder;
  const std::filesystem::path pipe = folder / "ff.TXT";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet < 0 || ::chdir(folder.Path().c_str()) != 0 || ::dup2(quiet, 2) < 0) ::_exit(126);
    e2e::ExecProgram(e2e::ProgramUnderTest(), {"--kor", "--columns", kColumns1001, "ff.TXT"});
  }
  int status = 0;
  bool ended = false;
  // The program either waits on the pipe, or has ended without a writer.
  while (!(ended = ::waitpid(child, &status, WNOHANG) == child) && !SleepsHolding(child, pipe)) {
    ::usleep(1000);
  }
  if (!ended) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string lines = std::string(kPoint1001) + kPoint1001;
    EXPECT_EQ(::write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ::close(writer);
    ::waitpid(child, &status, 0);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(test::ReadWhole(folder / "ff.KOR"), std::string(kKor1001) + kKor1001);
}

// The system's name of standard output is that stream as the shell left it:
// a file behind it is written at its end (>>), nothing is made beside it.
TEST(BatchMode, StandardOutputByItsSystemNameIsWrittenWhereTheShellLeftIt) {
  if (e2e::ProgramUnderTest().UnderWine()) GTEST_SKIP() << "a POSIX name";
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  folder.Write("so.txt", "OLD\r\n");
  const ArgumentRun run = e2e::RunWithOutputInto(
      folder / "so.txt", folder.Path(),
      {"--kor", "--columns", kColumns1001, "--output", "/dev/stdout", "IN.TXT"}, std::nullopt);
  EXPECT_EQ(run.end.status, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "IN.TXT → /dev/stdout: 1 Punkt\n");
  EXPECT_EQ(test::ReadWhole(folder / "so.txt"), "OLD\r\n" + std::string(kKor1001));
  EXPECT_FALSE(std::filesystem::exists("/dev/stdout.KOR"));
  std::filesystem::remove("/dev/stdout.KOR");
}

// Standard input that the shell opened on a file is read as a pipe is.
TEST(BatchMode, StandardInputFromAFileIsRead) {
  TempFolder folder;
  folder.Write("IN.TXT", kPoint1001);
  const ArgumentRun toOutput = e2e::RunWithInputFrom(
      folder / "IN.TXT", folder.Path(), {"--kor", "--columns", kColumns1001, "--output", "-", "-"});
  EXPECT_EQ(toOutput.end.status, 0) << toOutput.standardError;
  EXPECT_EQ(toOutput.standardOutput, kKor1001);
  const ArgumentRun toFile =
      e2e::RunWithInputFrom(folder / "IN.TXT", folder.Path(),
                            {"--kor", "--columns", kColumns1001, "--output", "X.KOR", "-"});
  EXPECT_EQ(toFile.end.status, 0) << toFile.standardError;
  EXPECT_EQ(test::ReadWhole(folder / "X.KOR"), kKor1001);
}

// cmd.exe and PowerShell hand "*.TXT" to the program as typed; a POSIX shell
// expands it itself, so there it is a name with a wildcard.
TEST(BatchMode, AWildcardTheShellLeftIsListedOnWindowsOnly) {
  TempFolder folder;
  folder.Write("A.TXT", kPoint1001);
  folder.Write("B.TXT", std::string(kPoint1001) + kPoint1001);
  folder.Write("C.DAT", kPoint1001);
  const ArgumentRun run =
      RunWithArguments(folder.Path(), {"--kor", "--columns", kColumns1001, "*.TXT"}, kXterm);
  if (!e2e::ProgramUnderTest().UnderWine()) {
    EXPECT_EQ(run.end.status, 64);
    EXPECT_EQ(run.standardError,
              "*.TXT: Fehler 64 (falscher Dateiname: keine Datei passt zu diesem Muster)\n");
    EXPECT_EQ(FilesIn(folder).size(), 3u);
    return;
  }
  EXPECT_EQ(run.end.status, 0);
  // The folder's order: the messages name the files as listed.
  EXPECT_NE(run.standardError.find("A.TXT → A.KOR: 1 Punkt\n"), std::string::npos)
      << run.standardError;
  EXPECT_NE(run.standardError.find("B.TXT → B.KOR: 2 Punkte\n"), std::string::npos)
      << run.standardError;
  EXPECT_EQ(test::ReadWhole(folder / "A.KOR"), kKor1001);
  EXPECT_EQ(test::ReadWhole(folder / "B.KOR"), std::string(kKor1001) + kKor1001);
  EXPECT_FALSE(test::Exists(folder / "C.KOR"));
}

// Łódź.TXT and Żódź.TXT have one code page 437 form, "¿ód¿.TXT": each is
// converted by its own name into a new file of its own, listed by the
// program (Windows) or named by the shell (Linux).
TEST(BatchMode, NamesThatCodePage437CannotHoldAreConvertedByTheirOwnNames) {
  const std::string lodz =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";
  const std::string zodz =
      "\xC5\xBB\xC3\xB3"
      "d\xC5\xBA";
  TempFolder folder;
  folder.Write(lodz + ".TXT", kPoint1001);
  folder.Write(zodz + ".TXT", std::string(kPoint1001) + kPoint1001);
  std::vector<std::string> arguments = {"--kor", "--overwrite", "--columns", kColumns1001};
  if (e2e::ProgramUnderTest().UnderWine()) {
    arguments.push_back("*.TXT");
  } else {
    arguments.insert(arguments.end(), {lodz + ".TXT", zodz + ".TXT"});
  }
  // Wine reads the arguments in the character set of the locale, which must
  // be one this machine has: UTF-8, with English messages.
  const e2e::ChildLocale utf8{"C.UTF-8", std::nullopt, std::nullopt};
  const ArgumentRun run = e2e::RunWithLocale(folder.Path(), arguments, utf8);
  EXPECT_EQ(run.end.status, 0) << run.standardError;
  EXPECT_NE(run.standardError.find(lodz + ".TXT → " + lodz + ".KOR: 1 "), std::string::npos)
      << run.standardError;
  EXPECT_NE(run.standardError.find(zodz + ".TXT → " + zodz + ".KOR: 2 "), std::string::npos)
      << run.standardError;
  EXPECT_EQ(test::ReadWhole(folder / (lodz + ".KOR")), kKor1001);
  EXPECT_EQ(test::ReadWhole(folder / (zodz + ".KOR")), std::string(kKor1001) + kKor1001);
  EXPECT_EQ(FilesIn(folder).size(), 4u);
}

}  // namespace
}  // namespace kk
