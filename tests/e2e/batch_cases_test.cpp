// The batch mode over the cases a folder of instrument files brings: each
// call's status, the kind of message it writes, and every file it leaves,
// byte for byte. Usage is checked before any file is touched; names are used
// as given; every failure says why.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/argument_run.h"
#include "e2e/point_1001.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ArgumentRun;
using e2e::kKor1001;
using e2e::kPoint1001;
using test::TempFolder;

// The fields of kPoint1001's line in the order number, Rechtswert, Hochwert, height. In kTextLine,
// laid out alike, Rechtswert starts at column 11, Hochwert at 25 and 123.4 at 37.
constexpr const char* kColumns = "1-10,11-23,25-36,37-45";
constexpr int kNobody = 65534;
const std::string kOld = "OLD\r\n";

// Input of `count` good lines, for which the converted file is expected to hold Records(count).
// Zero gives an empty text.
std::string Points(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += kPoint1001;
  return text;
}
std::string Records(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += kKor1001;
  return text;
}
// A line longer than the longest the program reads, as line `number`.
// The record of kPoint1001's line with text in place of both coordinates.
const std::string kTextLine = "1001      Rechtswert    Hochwert    123.4\r\n";
// What kTextLine is expected to become: text in a coordinate field counts as 0.000, while the
// number and the height 123.400 come through.
const std::string kZeroRecord = "        1001             0.000          0.000    123.400\r\n";
// kPoint1001 with a NUL byte behind its fields.
const std::string kNulLine =
    std::string("1001      4512345.678   5412345.67  123.4     ") + '\0' + "\r\n";

std::string LongLineAt(int number) {
  return Points(number - 1) + std::string(32751, 'x') + "\r\n" + kPoint1001;
}

// Every file below the folder by its path inside it, with its bytes; a
// folder shows as its path with a "/" behind it, a named pipe with a "|".
std::map<std::string, std::string> Contents(const TempFolder& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    // The folder's own path is taken off and slashes are written forward, so that the keys have
    // the form used in BatchCase::after, such as "sub/IN.TXT".
    const std::string path = entry.path().lexically_relative(folder.Path()).generic_string();
    if (entry.is_directory()) {
      found[path + "/"] = "";
    } else if (entry.is_fifo()) {
      // Not read: opening a named pipe that has no writer would block the test.
      found[path + "|"] = "";
    } else {
      found[path] = test::ReadWhole(folder / path);
    }
  }
  return found;
}

enum class Platform { Both, PosixOnly };

// One call as a row of the table below: what the folder holds before, what is called, and what
// must be seen afterwards. The methods return a changed copy, so that they can be chained behind
// Case(...) for the fields it leaves at their defaults.
struct BatchCase {
  // Becomes part of the test's name, so GoogleTest needs it unique and free of spaces and
  // punctuation.
  std::string name;
  // Files, folders ending in "/", named pipes ending in "|".
  std::map<std::string, std::string> before;
  std::vector<std::string> arguments;  // after --kor --columns, unless they begin with "!"
  // -1 stands for a status that depends on the platform; the test resolves it.
  int status = 0;
  std::string message;  // a piece of standard error that names the outcome
  // Compared as a whole with Contents, so inputs and folders have to be listed too, and an
  // unexpected extra file fails the case.
  std::map<std::string, std::string> after;
  std::string standardOutput;
  std::string standardInput;
  Platform platform = Platform::Both;
  std::string workIn;                              // the subfolder the call runs in
  std::function<bool(const TempFolder&)> prepare;  // modes the files are given

  BatchCase Printing(std::string bytes) const {
    BatchCase c = *this;
    c.standardOutput = std::move(bytes);
    return c;
  }
  BatchCase Reading(std::string bytes) const {
    BatchCase c = *this;
    c.standardInput = std::move(bytes);
    return c;
  }
  BatchCase OnPosixOnly() const {
    BatchCase c = *this;
    c.platform = Platform::PosixOnly;
    return c;
  }
  BatchCase WorkingIn(std::string folder) const {
    BatchCase c = *this;
    c.workIn = std::move(folder);
    return c;
  }
  // Builds on OnPosixOnly, so a case with modes needs no call of its own for that; fields set
  // earlier in the chain are kept.
  BatchCase Preparing(std::function<bool(const TempFolder&)> modes) const {
    BatchCase c = OnPosixOnly();
    c.prepare = std::move(modes);
    return c;
  }
};

// Leaves standard input and output empty, the platform at Both and the call running in the test's
// folder itself; a case that needs more adds it through the methods of BatchCase.
BatchCase Case(std::string name, std::map<std::string, std::string> before,
               std::vector<std::string> arguments, int status, std::string message,
               std::map<std::string, std::string> after) {
  BatchCase c;
  c.name = std::move(name);
  c.before = std::move(before);
  c.arguments = std::move(arguments);
  c.status = status;
  c.message = std::move(message);
  c.after = std::move(after);
  return c;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in BatchCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> ArgumentsOf(const BatchCase& c) {
  // A leading "!" is a mark for this function and is not passed on: {"!", "--kor", "IN.TXT"} gives
  // --kor IN.TXT as it stands, whereas {"IN.TXT"} gives --kor --columns 1-10,11-23,25-36,37-45
  // IN.TXT.
  if (!c.arguments.empty() && c.arguments.front() == "!") {
    return {c.arguments.begin() + 1, c.arguments.end()};
  }
  std::vector<std::string> arguments = {"--kor", "--columns", kColumns};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  return arguments;
}

// Root passes every mode: the files are handed to nobody, who makes the call.
int UserForModes(const TempFolder& folder) {
  // Any other user is held to the modes already and makes the call itself. Below, -2 means that
  // the case cannot be tried here, and the test skips it.
  if (::geteuid() != 0) return e2e::kSameUser;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return -2;
  }
  // The iterator does not list the folder itself, yet nobody needs write access to it to make new
  // files there.
  if (::chown(folder.Path().c_str(), kNobody, kNobody) != 0) return -2;
  // Tried in a child because a process that gives up root this way cannot take it back, and this
  // one still needs it to start the program as nobody. The group goes first, since setgid would
  // fail after setuid. Exit status 0 says that nobody can execute the program and use the folder.
  const pid_t child = ::fork();
  if (child == 0) {
    const bool reached = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
                         ::access(KK_BINARY, X_OK) == 0 &&
                         ::access(folder.Path().c_str(), R_OK | W_OK | X_OK) == 0;
    ::_exit(reached ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kNobody : -2;
}

// False stops the case, for with the old mode it would prove nothing.
bool TakeMode(const TempFolder& folder, const char* name, mode_t mode) {
  return ::chmod((folder / name).c_str(), mode) == 0;
}

class BatchCases : public ::testing::TestWithParam<BatchCase> {};

// Builds the folder from `before`, hands it to another user where modes matter, makes the call,
// then compares status, message, output and files with the case.
TEST_P(BatchCases, EndWithTheirStatusAndMessageAndLeaveTheirFiles) {
  const BatchCase& c = GetParam();
  const bool underWine = e2e::ProgramUnderTest().UnderWine();
  if (underWine && c.platform == Platform::PosixOnly) GTEST_SKIP() << "a POSIX name or device";
  TempFolder folder;
  // In the map's order a folder such as "ro/" comes before "ro/IN.TXT", so it is made before
  // anything in it.
  for (const auto& [name, bytes] : c.before) {
    // Makes the folders above the entry. The search starts at the last but one character so that a
    // closing "/" does not count: "sub/IN.TXT" gives "sub/", while "ro/" and "IN.TXT" find no
    // slash, and npos + 1 wraps to 0, which leaves an empty name, the folder itself.
    std::filesystem::create_directories(
        test::DiskPath(folder / name.substr(0, name.find_last_of('/', name.size() - 2) + 1)));
    if (name.back() == '/') {
      folder.MakeFolder(name.substr(0, name.size() - 1));
    } else if (name.back() == '|') {
      ASSERT_EQ(::mkfifo((folder / name.substr(0, name.size() - 1)).c_str(), 0600), 0);
    } else {
      folder.Write(name, bytes);
    }
  }
  int user = e2e::kSameUser;
  if (c.prepare) {
    if (underWine) GTEST_SKIP() << "file modes are POSIX";
    user = UserForModes(folder);
    if (user == -2) GTEST_SKIP() << "the user nobody cannot reach the folder here";
    // Modes change after all files are written: in a folder at 0555 an ordinary user could make
    // none.
    ASSERT_TRUE(c.prepare(folder));
  }
  const std::string directory = c.workIn.empty() ? folder.Path() : folder / c.workIn;
  const ArgumentRun run = e2e::RunWithInput(directory, ArgumentsOf(c), c.standardInput, user);
  if (c.prepare) {
    // Modes go back before Contents reads: an ordinary user could not open IN.TXT at mode 0.
    // Folders get the execute bit as well, without which their entries cannot be reached.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
      ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    }
  }
  // Without this, a death by signal could pass for an exit status of the same number.
  EXPECT_TRUE(run.end.exited);
  // For -1 the case expects 53 under Wine and 64 elsewhere.
  const int status = c.status != -1 ? c.status : underWine ? 53 : 64;
  EXPECT_EQ(run.end.status, status) << run.standardError;
  EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
  EXPECT_EQ(run.standardOutput, c.standardOutput);
  EXPECT_EQ(Contents(folder), c.after);
}

// Four parts of 60 bytes, each with a slash, 244 bytes in all. Each part stays within the 255
// bytes that common file systems allow a single name; substr at 61, 122 and 183 cuts behind a
// slash and so names each folder on the way.
const std::string kLongFolder = std::string(60, 'd') + "/" + std::string(60, 'e') + "/" +
                                std::string(60, 'f') + "/" + std::string(60, 'g') + "/";

// Each Case becomes one test, named by the lambda at the end. The two stops differ in what they
// leave: a long line at 3 ends the call with no IN.KOR, one at 30 after 29 records. With several
// inputs a failure does not stop the rest: of A.TXT, MISSING.TXT and B.TXT two are converted with
// 2 + 1 = 3 points, and the status is 53 for the missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchCases,
    ::testing::Values(
        // Usage first: nothing is opened, the old output keeps its bytes.
        Case("ColumnZero", {{"IN.TXT", kPoint1001}, {"IN.KOR", kOld}},
             {"!", "--kor", "--overwrite", "--columns", "0-4,7-17,20-30", "IN.TXT"}, 2,
             "koordkonv: --columns: Punktnummer 0-4: 0 ist keine Spalte",
             {{"IN.TXT", kPoint1001}, {"IN.KOR", kOld}}),
        Case("ColumnBeyondTheLast", {{"IN.TXT", kPoint1001}},
             {"!", "--kor", "--columns", "1-10,11-99999,25-36", "IN.TXT"}, 2,
             "Rechtswert 11-99999: 99999 liegt hinter der letzten Spalte 32767",
             {{"IN.TXT", kPoint1001}}),
        // Names as given.
        Case("ExtensionAfterTheLastPartOnly", {{"sub/", ""}, {"sub/IN.TXT", kPoint1001}},
             {"--output", "../x", "IN.TXT"}, 0, "IN.TXT → ../x.KOR: 1 Punkt",
             {{"sub/", ""}, {"sub/IN.TXT", kPoint1001}, {"x.KOR", kKor1001}})
            .WorkingIn("sub"),
        Case("APathOfMoreThan255Bytes", {{kLongFolder + "IN.TXT", kPoint1001}},
             {kLongFolder + "IN.TXT"}, 0, "IN.KOR: 1 Punkt",
             {{kLongFolder.substr(0, 61), ""},
              {kLongFolder.substr(0, 122), ""},
              {kLongFolder.substr(0, 183), ""},
              {kLongFolder, ""},
              {kLongFolder + "IN.TXT", kPoint1001},
              {kLongFolder + "IN.KOR", kKor1001}}),
        Case("OutputMore255BytesWrittenUnderItsWholeName",
             {{"IN.TXT", kPoint1001}, {kLongFolder, ""}},
             {"--output", kLongFolder + "OUT", "IN.TXT"}, 0, "OUT.KOR: 1 Punkt",
             {{"IN.TXT", kPoint1001},
              {kLongFolder.substr(0, 61), ""},
              {kLongFolder.substr(0, 122), ""},
              {kLongFolder.substr(0, 183), ""},
              {kLongFolder, ""},
              {kLongFolder + "OUT.KOR", kKor1001}}),
        Case("OutputToStandardOutput", {{"IN.TXT", Points(2)}}, {"--output", "-", "IN.TXT"}, 0,
             "IN.TXT → -: 2 Punkte", {{"IN.TXT", Points(2)}})
            .Printing(Records(2)),
        Case("InputFromStandardInputToStandardOutput", {}, {"-"}, 0, "- → -: 3 Punkte", {})
            .Printing(Records(3))
            .Reading(Points(3)),
        Case("InputFromStandardInputIntoAFile", {}, {"--output", "OUT", "-"}, 0,
             "- → OUT.KOR: 2 Punkte", {{"OUT.KOR", Records(2)}})
            .Reading(Points(2)),
        Case("PipeNamedAsInput", {}, {"--output", "OUT", "/dev/stdin"}, 0,
             "/dev/stdin → OUT.KOR: 2 Punkte", {{"OUT.KOR", Records(2)}})
            .Reading(Points(2))
            .OnPosixOnly(),
        Case("APipeNamedAsInputGoesToStandardOutput", {}, {"/dev/stdin"}, 0,
             "/dev/stdin → -: 2 Punkte", {})
            .Printing(Records(2))
            .Reading(Points(2))
            .OnPosixOnly(),
        Case("ADescriptorNamedAsInputGoesToStandardOutput", {}, {"/dev/fd/0"}, 0,
             "/dev/fd/0 → -: 1 Punkt", {})
            .Printing(kKor1001)
            .Reading(kPoint1001)
            .OnPosixOnly(),
        Case("StandardInputNamedTwice", {{"IN.TXT", kPoint1001}}, {"-", "IN.TXT", "-"}, 2,
             "koordkonv: - (die Standardeingabe) kann nur einmal gelesen werden\n",
             {{"IN.TXT", kPoint1001}})
            .Reading(kPoint1001),
        Case("DeviceWrittenAsNamed", {{"IN.TXT", kPoint1001}}, {"--output", "/dev/null", "IN.TXT"},
             0, "IN.TXT → /dev/null: 1 Punkt", {{"IN.TXT", kPoint1001}})
            .OnPosixOnly(),
        Case("FullDeviceNamedAsOutput", {{"IN.TXT", kPoint1001}},
             {"--output", "/dev/full", "IN.TXT"}, 61, "IN.TXT: Fehler 61", {{"IN.TXT", kPoint1001}})
            .OnPosixOnly(),
        // Every failure with its cause.
        Case("FolderAsInput", {{"D.TXT/", ""}}, {"D.TXT"}, 53,
             "D.TXT: Fehler 53 (Datei nicht gefunden: ein Ordner, keine Datei)", {{"D.TXT/", ""}}),
        Case("FolderAsOutput", {{"IN.TXT", kPoint1001}, {"IN.KOR/", ""}}, {"--overwrite", "IN.TXT"},
             58, "IN.TXT: Fehler 58 (Datei schon vorhanden: ein Ordner, keine Datei)",
             {{"IN.TXT", kPoint1001}, {"IN.KOR/", ""}}),
        Case("InputNamedAsTheOutput", {{"IN.TXT", kPoint1001}},
             {"--overwrite", "--output", "IN.TXT", "IN.TXT"}, 75,
             "IN.TXT: Fehler 75 (Pfad-/Dateizugriffsfehler: die Eingabedatei ist die neue "
             "Datei)",
             {{"IN.TXT", kPoint1001}}),
        // -1: 64 where the shell left the pattern, 53 where the program lists it.
        Case("APatternThatMatchesNothing", {{"IN.TXT", kPoint1001}}, {"*.XYZ"}, -1,
             ": keine Datei passt zu diesem Muster)", {{"IN.TXT", kPoint1001}}),
        Case("StopInsideALineOfThePass", {{"IN.TXT", LongLineAt(30)}}, {"IN.TXT"}, 15,
             "IN.TXT: Fehler 15 (Zeichenkette zu lang) in Zeile 30",
             {{"IN.TXT", LongLineAt(30)}, {"IN.KOR", Records(29)}}),
        Case("StopInsideALineOfThePreview", {{"IN.TXT", LongLineAt(3)}}, {"IN.TXT"}, 15,
             "IN.TXT: Fehler 15 (Zeichenkette zu lang) in Zeile 3", {{"IN.TXT", LongLineAt(3)}}),
        Case("AnEmptyInputHasNoLineToName", {{"IN.TXT", ""}}, {"IN.TXT"}, 62,
             "IN.TXT: Fehler 62 (Lesen über das Ende hinaus)\n", {{"IN.TXT", ""}}),
        Case("AClosingLineForMoreThanOneInput", {{"A.TXT", Points(2)}, {"B.TXT", kPoint1001}},
             {"A.TXT", "MISSING.TXT", "B.TXT"}, 53,
             "Dateien umgewandelt: 2, Punkte geschrieben: 3, Dateien fehlgeschlagen: 1\n",
             {{"A.TXT", Points(2)},
              {"A.KOR", Records(2)},
              {"B.TXT", kPoint1001},
              {"B.KOR", kKor1001}}),
        // A warning for a likely wrong result; the status stays.
        Case("MostPointsAtZeroWhileTheirFieldsHoldText",
             {{"IN.TXT", kTextLine + kTextLine + kPoint1001}}, {"IN.TXT"}, 0,
             "IN.TXT: Warnung: 2 von 3 Punkten haben Rechts- und Hochwert 0, obwohl ihre Felder "
             "Text enthalten; stimmen die Spalten?\n",
             {{"IN.TXT", kTextLine + kTextLine + kPoint1001},
              {"IN.KOR", kZeroRecord + kZeroRecord + kKor1001}}),
        Case("NulBytes", {{"IN.TXT", kPoint1001 + kNulLine}}, {"IN.TXT"}, 0,
             "IN.TXT: Warnung: 1 Zeile hat NUL-Bytes; ist es eine Textdatei?\n",
             {{"IN.TXT", kPoint1001 + kNulLine}, {"IN.KOR", Records(2)}}),
        Case("APipeNobodyReadsAsOutput", {{"IN.TXT", kPoint1001}, {"P.KOR|", ""}},
             {"--output", "P.KOR", "IN.TXT"}, 68,
             "IN.TXT: Fehler 68 (Gerät nicht verfügbar: niemand liest diese Pipe)",
             {{"IN.TXT", kPoint1001}, {"P.KOR|", ""}})
            .OnPosixOnly(),
        Case("AnInputThatMayNotBeRead", {{"IN.TXT", kPoint1001}}, {"IN.TXT"}, 75,
             "IN.TXT: Fehler 75 (Pfad-/Dateizugriffsfehler: die Datei darf nicht gelesen werden)",
             {{"IN.TXT", kPoint1001}})
            .Preparing([](const TempFolder& f) { return TakeMode(f, "IN.TXT", 0); }),
        Case("AFolderWhereNoFileMayBeMade", {{"ro/", ""}, {"ro/IN.TXT", kPoint1001}}, {"ro/IN.TXT"},
             75,
             "ro/IN.TXT: Fehler 75 (Pfad-/Dateizugriffsfehler: in ihrem Ordner darf keine neue "
             "Datei entstehen)",
             {{"ro/", ""}, {"ro/IN.TXT", kPoint1001}})
            .Preparing([](const TempFolder& f) { return TakeMode(f, "ro", 0555); }),
        Case("AnOutputThatMayNotBeWritten", {{"IN.TXT", kPoint1001}, {"IN.KOR", kOld}},
             {"--overwrite", "IN.TXT"}, 75,
             "IN.TXT: Fehler 75 (Pfad-/Dateizugriffsfehler: die neue Datei darf nicht "
             "geschrieben werden)",
             {{"IN.TXT", kPoint1001}, {"IN.KOR", kOld}})
            .Preparing([](const TempFolder& f) { return TakeMode(f, "IN.KOR", 0444); })),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kk
