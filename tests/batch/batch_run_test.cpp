// The batch mode over a file system in memory: which files it writes under
// which names, what it leaves alone, the line per file and the status.

#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/output_names.h"
#include "support/captured_streams.h"
#include "support/memory_file_system.h"

namespace kk {
namespace {

using test::MemoryFileSystem;

// The ranges fit kPoint: the number lies in 1-10, the easting in 11-24, the northing in 25-38. The
// last range ends at 48 although the line ends at 43, so a field cut short by the end of the line
// is still read.
constexpr const char* kColumns = "1-10,11-24,25-38,39-48";
const std::string kPoint = "1001      4512345.678   5412345.670   123.4\r\n";
// The KOR form of kPoint: fields right-aligned to end in columns 12, 30, 45 and 56, with three
// decimals, so 123.4 becomes 123.400. Tests join one record per point to get the whole expected
// content, so neither a heading nor a closing mark may appear in the file.
const std::string kKorRecord = "        1001       4512345.678    5412345.670    123.400\r\n";
// Four fields of twelve columns, the values with four decimals. A seven-digit coordinate fills its
// field, so easting and northing touch with no blank between them.
const std::string kAscRecord = "1001        4512345.67805412345.6700    123.4000\r\n";

using test::CapturedStreams;

// GoogleTest makes a new fixture for each test, but the runs within one test share it: a second
// Run finds the outputs of the first, and its messages are added to those already captured. Hence
// the clear() of captured.error and the --overwrite in repeated runs.
class BatchRun : public ::testing::Test {
 protected:
  // The views own nothing, so the strings behind them must live until RunBatch returns. Its result
  // is the status: 0, 2 for bad usage, or the error number of the first file that failed.
  int Run(const std::vector<std::string_view>& arguments) {
    return RunBatch(arguments, fileSystem, captured.streams);
  }
  MemoryFileSystem fileSystem;
  CapturedStreams captured;
};

TEST_F(BatchRun, ConvertsEveryFileBesideItsInputWithOneLineEach) {
  fileSystem.AddFolder("sub");
  fileSystem.AddFile("PUNKTE.TXT", kPoint + kPoint);
  fileSystem.AddFile("sub/messung", kPoint);
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "PUNKTE.TXT", "sub/messung"}), 0);
  EXPECT_EQ(fileSystem.Content("PUNKTE.KOR"), kKorRecord + kKorRecord);
  EXPECT_EQ(fileSystem.Content("sub/messung.KOR"), kKorRecord);
  EXPECT_EQ(captured.error,
            "PUNKTE.TXT → PUNKTE.KOR: 2 Punkte\n"
            "sub/messung → sub/messung.KOR: 1 Punkt\n"
            "Dateien umgewandelt: 2, Punkte geschrieben: 3, Dateien fehlgeschlagen: 0\n");
  // Reports go to the error stream, which keeps the output stream free for the text of --ruler.
  EXPECT_EQ(captured.output, "");
  EXPECT_EQ(fileSystem.OpenHandles(), 0u);
}

// Every line of a run comes from the table it is given.
TEST_F(BatchRun, WritesItsLinesInTheLanguageOfItsTable) {
  captured.streams.texts = &kEnglishMessages;
  fileSystem.AddFile("A.TXT", kPoint);
  // An empty A.KOR counts as an existing file just as a filled one does, so A.TXT fails with 58.
  fileSystem.AddFile("A.KOR", "");
  fileSystem.AddFile("B.TXT", kPoint + "header\r\n" + kPoint);
  fileSystem.AddFile("C.TXT", kPoint);
  EXPECT_EQ(Run({"--kor", "--points-only", "--columns", kColumns, "A.TXT", "B.TXT", "C.TXT",
                 "MISSING.TXT"}),
            58);
  EXPECT_EQ(captured.error,
            "A.TXT → A.KOR: error 58 (file already exists; --overwrite replaces it, --append "
            "appends)\n"
            "B.TXT → B.KOR: 2 points, 1 line without coordinates passed over\n"
            "C.TXT → C.KOR: 1 point, 0 lines without coordinates passed over\n"
            "MISSING.TXT: error 53 (file not found)\n"
            "files converted: 2, points written: 3, files failed: 2\n");
  captured.error.clear();
  captured.streams.expandWildcards = true;
  // The pattern matches A.TXT, B.TXT and C.TXT, hence the 3 in the message. MISSING.TXT was only
  // an argument of the run before and is not counted.
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "--output", "X.KOR", "*.TXT"}), 2);
  EXPECT_EQ(captured.error, "koordkonv: --output needs exactly one input file, not 3\n");
}

// Quiet leaves the closing line too when nothing failed.
TEST_F(BatchRun, QuietLeavesOutTheSuccessLinesOnly) {
  fileSystem.AddFile("A.TXT", kPoint);
  // A.TXT succeeds without a line of its own. The failure of MISSING.TXT brings back the closing
  // line, whose counts include the file that was passed in silence.
  EXPECT_EQ(Run({"--asc", "--quiet", "--columns", kColumns, "A.TXT", "MISSING.TXT"}), 53);
  EXPECT_EQ(fileSystem.Content("A.ASC"), kAscRecord);
  EXPECT_EQ(captured.error,
            "MISSING.TXT: Fehler 53 (Datei nicht gefunden)\n"
            "Dateien umgewandelt: 1, Punkte geschrieben: 1, Dateien fehlgeschlagen: 1\n");
  captured.error.clear();
  fileSystem.AddFile("B.TXT", kPoint);
  // A.ASC is left from the run above: without --overwrite A.TXT would fail with 58 and the error
  // text would not be empty.
  EXPECT_EQ(Run({"--asc", "--quiet", "--overwrite", "--columns", kColumns, "A.TXT", "B.TXT"}), 0);
  EXPECT_EQ(captured.error, "");
}

// The cut is made at the last dot of the last path part, so a.b.txt keeps a.b and the dot in
// mess.d is ignored. A dot that opens the name starts no extension (.punkte becomes .punkte.KOR),
// while one at the end is an empty extension and is replaced. The new extension is in capitals
// whatever the case of the input.
TEST(OutputName, ReplacesTheLastExtensionOfTheLastNamePart) {
  const MemoryFileSystem fileSystem;
  const struct {
    const char* input;
    OutputFormat format;
    const char* output;
  } cases[] = {
      {"PUNKTE.TXT", OutputFormat::KOR, "PUNKTE.KOR"},
      {"messung", OutputFormat::KOR, "messung.KOR"},
      {"punkte.txt", OutputFormat::ASC, "punkte.ASC"},
      {"a.b.txt", OutputFormat::KOR, "a.b.KOR"},
      {"mess.d/punkte", OutputFormat::KOR, "mess.d/punkte.KOR"},
      {"sub/PUNKTE.TXT", OutputFormat::ASC, "sub/PUNKTE.ASC"},
      {".punkte", OutputFormat::KOR, ".punkte.KOR"},
      {"PUNKTE.", OutputFormat::KOR, "PUNKTE.KOR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DerivedOutputName(fileSystem, c.input, c.format), c.output) << c.input;
  }
  // Only the last part of a path can hold its extension.
  const struct {
    const char* name;
    const char* output;
  } named[] = {
      {"OUT", "OUT.KOR"},         {"out.dat", "out.dat"},       {"", ".KOR"},
      {"../x", "../x.KOR"},       {"mess.d/x", "mess.d/x.KOR"}, {"./.x", "./.x"},
      {"sub/x.asc", "sub/x.asc"},
  };
  // An extension is added only where the last part has no dot at all: out.dat and x.asc stay
  // although the format is KOR. A leading dot counts here, so ./.x stays, unlike in
  // DerivedOutputName. An empty name gives .KOR alone.
  for (const auto& c : named) {
    EXPECT_EQ(WithDefaultExtension(fileSystem, c.name, OutputFormat::KOR), c.output) << c.name;
  }
}

TEST_F(BatchRun, OutputOptionNamesTheFileAsTheDialoguesAnswerDoes) {
  fileSystem.AddFile("IN.TXT", kPoint);
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "--output", "ERGEBNIS", "IN.TXT"}), 0);
  EXPECT_EQ(fileSystem.Content("ERGEBNIS.KOR"), kKorRecord);
  EXPECT_FALSE(fileSystem.Holds("IN.KOR"));
  // With a single input file the closing line with the totals is left out.
  EXPECT_EQ(captured.error, "IN.TXT → ERGEBNIS.KOR: 1 Punkt\n");
}

// The file that is there stays as it was; the files behind it are converted,
// and the first failure gives the status.
TEST_F(BatchRun, AnExistingOutputIsRefusedWith58AndTheNextFileTaken) {
  const std::string old = "OLD\r\n";
  fileSystem.AddFile("A.TXT", kPoint);
  fileSystem.AddFile("A.KOR", old);
  // An empty input fails with 62 before any output is opened, so its message names the input
  // alone, whereas A.TXT fails over its output and shows both names. Coming second, 62 must not
  // replace the status 58.
  fileSystem.AddFile("B.TXT", "");
  fileSystem.AddFile("C.TXT", kPoint);
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "A.TXT", "B.TXT", "C.TXT"}), 58);
  EXPECT_EQ(fileSystem.Content("A.KOR"), old);
  EXPECT_FALSE(fileSystem.Holds("B.KOR")) << "the preview stops before the output is made";
  EXPECT_EQ(fileSystem.Content("C.KOR"), kKorRecord);
  EXPECT_EQ(captured.error,
            "A.TXT → A.KOR: Fehler 58 (Datei schon vorhanden; --overwrite ersetzt sie, --append "
            "hängt an)\n"
            "B.TXT: Fehler 62 (Lesen über das Ende hinaus)\n"
            "C.TXT → C.KOR: 1 Punkt\n"
            "Dateien umgewandelt: 1, Punkte geschrieben: 1, Dateien fehlgeschlagen: 2\n");
}

TEST_F(BatchRun, OverwriteReplacesAndAppendWritesFromTheEndOfDataMark) {
  fileSystem.AddFile("A.TXT", kPoint);
  fileSystem.AddFile("A.KOR", "OLD\r\n");
  EXPECT_EQ(Run({"--kor", "--overwrite", "--columns", kColumns, "A.TXT"}), 0);
  EXPECT_EQ(fileSystem.Content("A.KOR"), kKorRecord);

  fileSystem.AddFile("B.TXT", kPoint);
  // The byte 1a is the end-of-data mark. Appending starts on the mark itself: OLD and its line end
  // stay, the mark and REST go. A mark left in place would hide the new record from readers that
  // stop at it.
  fileSystem.AddFile("B.KOR", "OLD\r\n\x1aREST");
  EXPECT_EQ(Run({"--kor", "--append", "--columns", kColumns, "B.TXT"}), 0);
  EXPECT_EQ(fileSystem.Content("B.KOR"), "OLD\r\n" + kKorRecord);
}

// Every spelling by which the file layer finds the input again is caught,
// with and without leave to touch the output, and the input keeps its bytes.
TEST_F(BatchRun, TheInputNamedAsTheOutputIsRefusedWith75InEverySpelling) {
  fileSystem.AddFolder("sub");
  fileSystem.AddFile("IN.TXT", kPoint);
  fileSystem.AddLink("LINK.TXT", "IN.TXT");
  // The spellings are the same name, another case, a path through the current folder, one through
  // sub and back, and a link. Comparing the texts of the names would catch only the first.
  for (const char* spelling : {"IN.TXT", "in.txt", "./IN.TXT", "sub/../IN.TXT", "LINK.TXT"}) {
    // --quiet stands for a run without leave to replace or append. The output exists there too, so
    // 75 has to be found ahead of 58, and the message appears in spite of --quiet.
    for (const char* leave : {"--quiet", "--overwrite", "--append"}) {
      captured.error.clear();
      EXPECT_EQ(Run({"--kor", leave, "--columns", kColumns, "--output", spelling, "IN.TXT"}), 75)
          << spelling << " " << leave;
      EXPECT_EQ(fileSystem.Content("IN.TXT"), kPoint) << spelling << " " << leave;
      EXPECT_EQ(captured.error,
                "IN.TXT: Fehler 75 (Pfad-/Dateizugriffsfehler: die Eingabedatei ist die neue "
                "Datei)\n");
    }
  }
  // Derived from its own name: an input that is a KOR file already.
  fileSystem.AddFile("ALT.KOR", kPoint);
  // Replacing .KOR by .KOR gives ALT.KOR again, so the clash needs no --output.
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "ALT.KOR"}), 75);
  EXPECT_EQ(fileSystem.Content("ALT.KOR"), kPoint);
}

TEST_F(BatchRun, NamesTheFileLayerCannotTakeFailEachOnItsOwn) {
  fileSystem.AddFile("A.TXT", kPoint);
  // Wildcards are not expanded in this run, so *.TXT is taken as a name and fails with 64 even
  // though A.TXT would match. The second name starts with the euro sign in UTF-8; it is simply not
  // found and comes back unchanged in the message.
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "*.TXT", "\xe2\x82\xac.TXT", "A.TXT"}), 64);
  EXPECT_EQ(captured.error,
            "*.TXT: Fehler 64 (falscher Dateiname: keine Datei passt zu diesem Muster)\n"
            "€.TXT: Fehler 53 (Datei nicht gefunden)\n"
            "A.TXT → A.KOR: 1 Punkt\n"
            "Dateien umgewandelt: 1, Punkte geschrieben: 1, Dateien fehlgeschlagen: 2\n");
}

// Łódź.TXT and Żódź.TXT have one code page 437 form, "¿ód¿.TXT": each is
// converted by its own name, named or listed, into a new file of its own.
TEST_F(BatchRun, NamesThatCodePage437CannotHoldAreTakenAsTheyAre) {
  // The literals are split before the d because a hexadecimal escape takes in every hexadecimal
  // digit that follows: in one piece, the d would become part of the escape for the byte B3.
  const std::string lodz =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";
  const std::string zodz =
      "\xC5\xBB\xC3\xB3"
      "d\xC5\xBA";
  fileSystem.AddFile(lodz + ".TXT", kPoint);
  // Two points here against one in the other file make a mix-up of the names show in both contents
  // and counts.
  fileSystem.AddFile(zodz + ".TXT", kPoint + kPoint);
  // The first pass gives both names as arguments, the second lets *.TXT find them; the messages
  // must agree down to their order. The second pass meets the KOR files of the first, hence
  // --overwrite.
  for (const bool expand : {false, true}) {
    SCOPED_TRACE(expand ? "listed by the program" : "named by the shell");
    captured.error.clear();
    captured.streams.expandWildcards = expand;
    // Owns the text that the views in arguments point into, so it has to outlive Run.
    const std::vector<std::string> names =
        expand ? std::vector<std::string>{"*.TXT"}
               : std::vector<std::string>{lodz + ".TXT", zodz + ".TXT"};
    std::vector<std::string_view> arguments = {"--kor", "--overwrite", "--columns", kColumns};
    arguments.insert(arguments.end(), names.begin(), names.end());
    EXPECT_EQ(Run(arguments), 0);
    EXPECT_EQ(captured.error,
              lodz + ".TXT → " + lodz + ".KOR: 1 Punkt\n" + zodz + ".TXT → " + zodz +
                  ".KOR: 2 Punkte\n"
                  "Dateien umgewandelt: 2, Punkte geschrieben: 3, Dateien fehlgeschlagen: 0\n");
    EXPECT_EQ(fileSystem.Content(lodz + ".KOR"), kKorRecord);
    EXPECT_EQ(fileSystem.Content(zodz + ".KOR"), kKorRecord + kKorRecord);
    EXPECT_FALSE(
        fileSystem.Holds("\xC2\xBF\xC3\xB3"
                         "d\xC2\xBF.KOR"));
  }
  // The stand-in, given as a name, is a name of its own.
  captured.error.clear();
  // No file has this name, so 53 shows that it does not lead to one of the two real files through
  // their common form.
  EXPECT_EQ(Run({"--kor", "--columns", kColumns,
                 "\xC2\xBF\xC3\xB3"
                 "d\xC2\xBF.TXT"}),
            53);
}

TEST_F(BatchRun, PointsOnlyCountsTheLinesItLeavesOut) {
  // Four lines give no point: the heading, the blank line, STANDPUNKT A and END. A blank line
  // counts like the others.
  fileSystem.AddFile("IN.TXT", "PktNr     Rechtswert    Hochwert      Hoehe\r\n\r\n" + kPoint +
                                   "STANDPUNKT A\r\nEND\r\n" + kPoint);
  EXPECT_EQ(Run({"--kor", "--points-only", "--columns", kColumns, "IN.TXT"}), 0);
  EXPECT_EQ(fileSystem.Content("IN.KOR"), kKorRecord + kKorRecord);
  EXPECT_EQ(captured.error, "IN.TXT → IN.KOR: 2 Punkte, 4 Zeilen ohne Koordinaten übergangen\n");

  fileSystem.AddFile("ONE.TXT", "END\r\n" + kPoint);
  captured.error.clear();
  EXPECT_EQ(Run({"--kor", "--points-only", "--columns", kColumns, "ONE.TXT"}), 0);
  EXPECT_EQ(captured.error, "ONE.TXT → ONE.KOR: 1 Punkt, 1 Zeile ohne Koordinaten übergangen\n");
}

TEST_F(BatchRun, WildcardsAreListedOnlyWhereTheShellLeavesThemToTheProgram) {
  fileSystem.AddFolder("sub");
  fileSystem.AddFile("B.TXT", kPoint);
  fileSystem.AddFile("a.txt", kPoint);
  fileSystem.AddFile(".H.TXT", kPoint);
  fileSystem.AddFile("C.DAT", kPoint);
  fileSystem.AddFolder("D.TXT");
  fileSystem.AddFile("sub/E.TXT", kPoint);
  captured.streams.expandWildcards = true;
  // The star stays within one folder and ignores case: B.TXT and a.txt are taken, .H.TXT is passed
  // over for its leading dot, D.TXT because it is a folder, and E.TXT is found only through its
  // own pattern. A pattern without a match fails with 53, where an unexpanded one gives 64.
  EXPECT_EQ(Run({"--asc", "--columns", kColumns, "*.TXT", "sub/?.TXT", "*.XYZ"}), 53);
  EXPECT_EQ(captured.error,
            "B.TXT → B.ASC: 1 Punkt\n"
            "a.txt → a.ASC: 1 Punkt\n"
            "sub/E.TXT → sub/E.ASC: 1 Punkt\n"
            "*.XYZ: Fehler 53 (Datei nicht gefunden: keine Datei passt zu diesem Muster)\n"
            "Dateien umgewandelt: 3, Punkte geschrieben: 3, Dateien fehlgeschlagen: 1\n");
  EXPECT_FALSE(fileSystem.Holds(".H.ASC"));
  EXPECT_FALSE(fileSystem.Holds("C.ASC"));
}

TEST_F(BatchRun, OutputWithAWildcardForTwoFilesIsBadUsageBeforeAnyFileIsWritten) {
  fileSystem.AddFile("A.TXT", kPoint);
  fileSystem.AddFile("B.TXT", kPoint);
  captured.streams.expandWildcards = true;
  // The files are counted after the pattern is expanded: one argument stands for two inputs here.
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "--output", "OUT", "*.TXT"}), 2);
  EXPECT_FALSE(fileSystem.Holds("OUT.KOR"));
  EXPECT_EQ(captured.error, "koordkonv: --output braucht genau eine Eingabedatei, nicht 2\n");
}

TEST_F(BatchRun, BadUsageTouchesNoFile) {
  fileSystem.AddFile("A.TXT", kPoint);
  EXPECT_EQ(Run({"--kor", "--columns", "1-10,11-24", "A.TXT"}), 2);
  EXPECT_FALSE(fileSystem.Holds("A.KOR"));
  // The arguments are judged before the file system is asked for anything, so not even a look-up
  // may be counted.
  EXPECT_EQ(fileSystem.Calls(test::FsCall::Open), 0u);
  EXPECT_EQ(fileSystem.Calls(test::FsCall::LookUp), 0u);
  EXPECT_EQ(captured.error.find('\n'), captured.error.size() - 1);
}

TEST_F(BatchRun, RulerPrintsTheRulerAndTheFirst21WholeLinesAsText) {
  // A tab, P1, a blank, four bytes of code page 437 for äöüß, a blank and 90 letters make 99
  // columns, the width of the ruler below. The tab is shown as one character, ○, so a column read
  // off the ruler is a byte position in the line.
  std::string input = "\tP1 \x84\x94\x81\xe1 " + std::string(90, 'x') + "\r\n";
  for (int n = 2; n <= 25; ++n) input += "line " + std::to_string(n) + "\r\n";
  fileSystem.AddFile("IN.TXT", input);
  EXPECT_EQ(Run({"--ruler", "IN.TXT"}), 0);
  // The ruler spans the longest line, which is shown whole.
  std::string expected =
      "         1         2         3         4         5         6         7         8         9\n"
      "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
      "123456789\n"
      "○P1 äöüß " +
      std::string(90, 'x') + "\n";
  for (int n = 2; n <= 21; ++n) expected += "line " + std::to_string(n) + "\n";
  expected +=
      "Kein Vorschlag: weder GSI-Blöcke noch ein gemeinsames Trennzeichen noch gemeinsame Spalten "
      "gefunden\n";
  EXPECT_EQ(captured.output, expected);
  EXPECT_EQ(captured.error, "");
  EXPECT_FALSE(fileSystem.Holds("IN.KOR"));

  captured.output.clear();
  fileSystem.AddFile("EMPTY.TXT", "");
  EXPECT_EQ(Run({"--ruler", "EMPTY.TXT"}), 62);
  EXPECT_EQ(captured.output, "");
  EXPECT_EQ(captured.error, "EMPTY.TXT: Fehler 62 (Lesen über das Ende hinaus)\n");
}

// A pass that takes long on a terminal shows its line and takes it away
// before the file's message; elsewhere nothing but the message is written.
TEST_F(BatchRun, ProgressOfALongFileIsClearedBeforeItsLine) {
  std::string input;
  // Three times 4096 points give three drawings. 4096 of 12288 is 33.3 percent and 8192 is 66.7,
  // shown as 33 and 66, so the share is rounded down.
  for (int n = 0; n < 3 * 4096; ++n) input += kPoint;
  fileSystem.AddFile("IN.TXT", input);
  // 600 ms lies beyond both the half second before the first drawing and the tenth of a second
  // between two, so no report is dropped for coming too early.
  captured.step = 600;
  captured.streams.errorIsTerminal = true;
  EXPECT_EQ(Run({"--kor", "--columns", kColumns, "IN.TXT"}), 0);
  const std::string last = "IN.TXT → IN.KOR: 12288 Punkte\n";
  // Keeps the subtractions below from wrapping around when the text is shorter than its expected
  // end.
  ASSERT_GT(captured.error.size(), last.size());
  EXPECT_EQ(captured.error.substr(captured.error.size() - last.size()), last);
  const std::string drawn = captured.error.substr(0, captured.error.size() - last.size());
  const std::string full = "IN.TXT: 100 %, 12288 Punkte";
  // No drawing is shorter than the one before it, so none needs blanks to cover a rest. Clearing
  // writes one blank per column of the last drawing; size() serves as the width because the text
  // is plain ASCII.
  EXPECT_EQ(drawn, "\rIN.TXT: 33 %, 4096 Punkte\rIN.TXT: 66 %, 8192 Punkte\r" + full + "\r" +
                       std::string(full.size(), ' ') + "\r");

  captured.error.clear();
  captured.streams.errorIsTerminal = false;
  EXPECT_EQ(Run({"--kor", "--overwrite", "--columns", kColumns, "IN.TXT"}), 0);
  EXPECT_EQ(captured.error, last);
}

}  // namespace
}  // namespace kk
