// The batch mode with each reader, over a file system in memory: the lines
// it writes for columns it found, for lines it refused and for commas that
// look like decimal marks, and the ruler's suggestion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/captured_streams.h"
#include "support/memory_file_system.h"

namespace kk {
namespace {

using test::MemoryFileSystem;

// Input files are put into a file system in memory, RunBatch converts them or shows the ruler, and
// the tests compare the exit status, the lines on the error stream and the written records. The
// columns reader, the GSI reader and the separator reader are each covered, with both their
// ordinary lines and their refusals or warnings. Files and captured text outlive a single run
// within a test, so a test that runs twice clears the text it compares and passes --overwrite
// where an output already exists.
const std::string kHeader = "PktNr     Rechtswert    Hochwert      Hoehe\r\n";
const std::string kPoint = "1001      4512345.678   5412345.670   123.4\r\n";
const std::string kOtherPoint = "P17         4512.5         412.67    -3.1\r\n";
// A found range takes in the blanks before its value: in kPoint the northing fills columns 25 to
// 35, right after an easting that ends in 21, and the range is 22-35.
constexpr const char* kFoundColumns = "1-10,11-21,22-35,36-43";

class BatchReaders : public ::testing::Test {
 protected:
  // Captured text is not cleared here, so a second run adds to the first one's lines unless the
  // test clears them.
  int Run(const std::vector<std::string_view>& arguments) {
    return RunBatch(arguments, fileSystem, captured.streams);
  }
  MemoryFileSystem fileSystem;
  test::CapturedStreams captured;
  // A short name for the captured text. It stands after captured because members are initialised
  // in the order of their declaration.
  std::string& output = captured.output;
  std::string& error = captured.error;
};

TEST_F(BatchReaders, ColumnsFoundAreNamedAndGiveTheRecordsOfTheSameColumnsGiven) {
  fileSystem.AddFile("A.TXT", kHeader + "\r\n" + kPoint + kOtherPoint + "END\r\n");
  // The reference: the same columns given by hand, written to GIVEN.KOR so that the next run can
  // make A.KOR.
  EXPECT_EQ(Run({"--kor", "--columns", kFoundColumns, "--output", "GIVEN", "A.TXT"}), 0);
  error.clear();
  EXPECT_EQ(Run({"--kor", "--columns", "auto", "A.TXT"}), 0);
  // Five records from five lines: the heading, the empty line and END count as well as the two
  // points.
  EXPECT_EQ(error, std::string("A.TXT: Spalten ") + kFoundColumns + "\nA.TXT → A.KOR: 5 Punkte\n");
  EXPECT_EQ(fileSystem.Content("A.KOR"), fileSystem.Content("GIVEN.KOR"));

  error.clear();
  EXPECT_EQ(Run({"--kor", "--columns", "auto", "--quiet", "--overwrite", "A.TXT"}), 0);
  EXPECT_EQ(error, "");
}

TEST_F(BatchReaders, AFileWithoutALayoutIsRefusedAndItsOutputLeftAlone) {
  // The gap between easting and northing is column 17 in the first line and columns 19 to 20 in
  // the second. Each lies inside a number of the other line, so no blank column is shared.
  fileSystem.AddFile("A.TXT", kHeader + "1001 4512345.678 5412345.670\r\n" +
                                  "1002   4512346.678  5412346.670\r\n");
  fileSystem.AddFile("A.KOR", "OLD\r\n");
  fileSystem.AddFile("B.TXT", kPoint);
  // The status is the failed file's, although B.TXT is converted after it. Even with --overwrite
  // the old A.KOR must survive, so the refusal has to come before the output is emptied.
  EXPECT_EQ(Run({"--kor", "--columns", "auto", "--overwrite", "A.TXT", "B.TXT"}), 82);
  EXPECT_EQ(error,
            "A.TXT: Fehler 82 (keine Spalten gefunden: die Punktzeilen der ersten 200 Zeilen "
            "trennen Punktnummer, Rechts- und Hochwert nicht durch gemeinsame Leerspalten; "
            "--columns oder --separator angeben, koordkonv --ruler zeigt die Datei)\n"
            "B.TXT: Spalten 1-10,11-21,22-35,36-43\n"
            "B.TXT → B.KOR: 1 Punkt\n"
            "Dateien umgewandelt: 1, Punkte geschrieben: 1, Dateien fehlgeschlagen: 1\n");
  EXPECT_EQ(fileSystem.Content("A.KOR"), "OLD\r\n");
}

TEST_F(BatchReaders, ARefusedGsiLineIsNamedWithItsNumberAndTheNextFileTaken) {
  // The first word with its blank takes 16 characters, which is why the refusals below speak of
  // column 17.
  const std::string point = "110001+00001001 81..00+04512345 82..00+05412300 \r\n";
  struct Case {
    std::string block;
    int status;
    std::string why;
  };
  // Status 80 stands for a word that cannot be read, 81 for a unit that is not converted. The unit
  // is the digit just before the sign: 81..01+ has unit 1, while the 0 in the good points is
  // accepted.
  const Case cases[] = {
      {"110002+00001002 81..00+0451", 80,
       "Fehler 80 (GSI-Wort nicht lesbar: das Wort ab Spalte 17 ist abgeschnitten)"},
      {"110002+00001002 81..00+0451234x ", 80,
       "Fehler 80 (GSI-Wort nicht lesbar: die Koordinate ab Spalte 17 ist kein Vorzeichen mit "
       "Ziffern)"},
      {"110002+00001002 81..01+04512345 ", 81,
       "Fehler 81 (Einheit nicht umgerechnet: die Koordinate ab Spalte 17 ist in Einheit 1, "
       "1/1000 Fuß; ob internationaler oder US-Fuß, sagt die Datei nicht: in Metern "
       "aufzeichnen)"},
      {"110002+00001002 81..07+04512345 ", 81,
       "Fehler 81 (Einheit nicht umgerechnet: die Koordinate ab Spalte 17 ist in Einheit 7, "
       "1/10000 Fuß; ob internationaler oder US-Fuß, sagt die Datei nicht: in Metern "
       "aufzeichnen)"},
      {"110002+00001002 81..03+04512345 ", 81,
       "Fehler 81 (Einheit nicht umgerechnet: die Koordinate ab Spalte 17 hat die Einheit 3, "
       "weder Meter noch Fuß)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fileSystem.AddFile("M.GSI", point + point + c.block + "\r\n" + point);
    fileSystem.AddFile("N.GSI", point);
    error.clear();
    EXPECT_EQ(Run({"--asc", "--gsi", "--overwrite", "M.GSI", "N.GSI"}), c.status);
    // The two points before the refused line stay, and the line says so.
    EXPECT_EQ(error, "M.GSI: " + c.why +
                         " in Zeile 3; M.ASC unvollständig: 2 Punkte\nN.GSI → N.ASC: 1 Punkt, 0 "
                         "Zeilen ohne "
                         "Koordinaten übergangen\n"
                         "Dateien umgewandelt: 1, Punkte geschrieben: 3, Dateien fehlgeschlagen: "
                         "1\n");
  }
}

TEST_F(BatchReaders, GsiBlocksWithoutCoordinatesAreCountedOnTheFilesLine) {
  // Only the second block has words 81 and 82. The third has 84 and 85 instead and is counted as
  // passed over, like the first. The values are thousandths: 04512345 gives 4512.345.
  fileSystem.AddFile("M.GSI",
                     "410001+00000001 42....+0000TEST \r\n"
                     "110002+00001002 81..00+04512345 82..00+05412300 83..00+00001230 \r\n"
                     "110003+00000S01 84..00+04512345 85..00+05412300 \r\n");
  EXPECT_EQ(Run({"--kor", "--gsi", "M.GSI"}), 0);
  EXPECT_EQ(error, "M.GSI → M.KOR: 1 Punkt, 2 Zeilen ohne Koordinaten übergangen\n");
  EXPECT_EQ(fileSystem.Content("M.KOR"),
            "        1002          4512.345       5412.300      1.230\r\n");
}

TEST_F(BatchReaders, CommasBetweenDigitsWarnUnlessTheyAreDecimalMarks) {
  fileSystem.AddFile("S.TXT",
                     "Nr;Rechtswert;Hochwert\r\n1001;4512291,449;5412345,123\r\n"
                     "1002;4512292,449;5412346,123\r\n");
  EXPECT_EQ(Run({"--kor", "--separator", ";", "--fields", "1,2,3", "S.TXT"}), 0);
  EXPECT_EQ(error,
            "S.TXT → S.KOR: 3 Punkte\n"
            "S.TXT: Warnung: 2 Zeilen haben ein Komma zwischen Ziffern in einem Zahlenfeld, "
            "zuerst Zeile 2; die Zahl endet am Komma. Ist es ein Dezimalkomma, liest "
            "--decimal-comma es\n");
  EXPECT_NE(fileSystem.Content("S.KOR").value_or("").find("4512291.000"), std::string::npos);

  error.clear();
  EXPECT_EQ(
      Run({"--kor", "--quiet", "--overwrite", "--separator", ";", "--fields", "1,2,3", "S.TXT"}),
      0);
  // The text up to the first colon tells the two lines apart: the result line would give S.TXT →
  // S.KOR, the warning gives S.TXT alone.
  EXPECT_EQ(error.substr(0, error.find(':')), "S.TXT") << "the warning stays when quiet";

  error.clear();
  EXPECT_EQ(Run({"--kor", "--decimal-comma", "--overwrite", "--separator", ";", "--fields", "1,2,3",
                 "S.TXT"}),
            0);
  EXPECT_EQ(error, "S.TXT → S.KOR: 3 Punkte\n");
  EXPECT_NE(fileSystem.Content("S.KOR").value_or("").find("4512291.449"), std::string::npos);
}

TEST_F(BatchReaders, TheRulerEndsWithItsSuggestion) {
  struct Case {
    std::string input;
    const char* line;
  };
  // One input for each reader. The commas in the second one lead to --decimal-comma in the
  // suggestion.
  const Case cases[] = {
      {kHeader + kPoint + kOtherPoint, "Vorschlag: --columns 1-10,11-21,22-35,36-43\n"},
      {"1001;4512291,449;5412345,123\r\n",
       "Vorschlag: --separator ; --fields 1,2,3 --decimal-comma\n"},
      {"110001+00001001 81..00+04512345 82..00+05412300 \r\n", "Vorschlag: --gsi\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fileSystem.AddFile("R.TXT", c.input);
    output.clear();
    EXPECT_EQ(Run({"--ruler", "R.TXT"}), 0);
    // Output shorter than the line would make the subtraction below wrap around and substr throw.
    // Being strictly longer also shows that something precedes the suggestion.
    ASSERT_GT(output.size(), std::string_view(c.line).size());
    EXPECT_EQ(output.substr(output.size() - std::string_view(c.line).size()), c.line);
  }
}

}  // namespace
}  // namespace kk
