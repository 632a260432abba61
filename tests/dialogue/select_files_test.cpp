/*
 * Checks the opening part of the dialogue: banner, file list, input name, format menu, output name
 * and the question about an existing output file. SelectFiles either returns with the job filled
 * in, ends the run with ProgramEnd, or is cut off by InputClosed when the script runs out, which
 * is how a question is caught while it waits. The first group of tests works on real files through
 * the shared fixture. The second uses a file system in memory that can fail a chosen call, to show
 * that a failed look-up or listing stops the run and is not taken for a missing file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/dialogue_fixture.h"
#include "dialogue/main_flow.h"
#include "dialogue/phases.h"
#include "support/memory_file_system.h"

namespace kk {
namespace {

using test::DialogueFixture;
using test::Line;
using test::Padded;
using test::Runs;

constexpr std::string_view kBannerTop =
    "-=-=-=- Koordinatendateien nach CARD/1 konvertieren -=-=-=-";
constexpr std::string_view kBannerBottom = "-=-=-=- von Veltrunk -=-=-=-";
// Stored as one byte per cell in the DOS character set, \x9A being the capital U umlaut and \x84
// the small a umlaut, which gives 38 cells.
constexpr std::string_view kOverwriteQuestion =
    "Datei <\x9A>"
    "berschreiben oder <A>nh\x84ngen?";

class FileSelection : public DialogueFixture {
 protected:
  // With IN.TXT in place the file list has an entry, and a script can get past the input test by
  // typing that name.
  void SetUp() override {
    DialogueFixture::SetUp();
    WriteFile("IN.TXT", "1 2 3\r\n");
  }
  // Runs the dialogue alone; true when it ended the run instead of returning.
  bool Select(std::string_view keys) {
    // InputClosed is not caught here. It passes on to the test, which expects it wherever the
    // script stops at an open question.
    try {
      SelectFiles(Services(keys), job_);
      return false;
    } catch (const ProgramEnd&) {
      return true;
    }
  }
  ConversionJob job_;
};

TEST_F(FileSelection, FirstScreenShowsBannerFileListAndPrompt) {
  // There is no Enter behind "IN", so the prompt is still open and shows the typed part.
  EXPECT_THROW(Select("IN"), InputClosed);
  EXPECT_EQ(Row(1), Padded(kBannerTop));
  EXPECT_EQ(Foregrounds(1), Runs({{'2', 59}, {'7', 21}}));
  EXPECT_EQ(Row(2), Padded(kBannerBottom));
  EXPECT_EQ(Foregrounds(2), Runs({{'2', 28}, {'7', 52}}));
  EXPECT_EQ(Row(3), Padded(""));
  EXPECT_EQ(Row(4), Padded("IN.TXT"));
  // The name takes 6 cells and the blanks up to the end of the 14-cell zone take 8, all in the
  // list's colour.
  EXPECT_EQ(Foregrounds(4), Runs({{'3', 14}, {'7', 66}}));  // the name and its zone's blanks
  EXPECT_EQ(Row(5), Padded(""));
  EXPECT_EQ(Row(6), Padded("Dateiname eingeben: IN"));
  EXPECT_EQ(Foregrounds(6), Runs({{'e', 22}, {'7', 58}}));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Backgrounds(row), Runs({{'0', 80}}));
}

TEST_F(FileSelection, FileListHoldsFiveNamesARowInPrintZones) {
  for (const char* name : {"B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT"}) WriteFile(name, "x\r\n");
  std::filesystem::create_directory("SUB");
  WriteFile(".VERSTECKT", "x\r\n");
  // The expected names come from the folder's own order, because directory iteration promises no
  // sorting. The subfolder and the name with a leading dot are left out, as the list must do.
  std::vector<std::string> names;
  for (const std::string& name : DirectoryOrder()) {
    if (name != "SUB" && name != ".VERSTECKT") names.push_back(name);
  }
  ASSERT_EQ(names.size(), 6u);
  EXPECT_THROW(Select(""), InputClosed);
  std::string firstRow;
  // Five zones of 14 cells use 70 of the 80 columns, so the sixth name goes to the next row. The
  // subtraction is unsigned and holds just for names of at most 14 characters.
  for (std::size_t i = 0; i < 5; ++i) firstRow += names[i] + std::string(14 - names[i].size(), ' ');
  EXPECT_EQ(Row(4), Padded(firstRow));
  EXPECT_EQ(Row(5), Padded(names[5]));
  EXPECT_EQ(Row(6), Padded(""));
  EXPECT_EQ(Row(7), Padded("Dateiname eingeben: "));
}

TEST_F(FileSelection, MissingInputEndsWithMessageAndBeep) {
  std::filesystem::create_directory("SUB");
  // An empty answer and the name of a folder count as missing, like a name that does not exist.
  for (const std::string typed : {"NIX.TXT", "", "SUB"}) {
    screen.ClearScreen();
    EXPECT_TRUE(Select(Line(typed))) << typed;
    EXPECT_EQ(KeysLeft(), 0u);
    EXPECT_EQ(Row(6), Padded("Dateiname eingeben: " + typed));
    EXPECT_EQ(Row(7), Padded("Datei nicht da!"));
    EXPECT_EQ(Foregrounds(7), Runs({{'e', 15}, {'7', 65}}));
    EXPECT_EQ(screen.Foreground(), 7);
    EXPECT_EQ(screen.CursorPosition(), (CursorPos{8, 1}));
  }
  // One beep for each of the three rounds; the count runs on across them.
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(FileSelection, FormatMenuIgnoresKeysItDoesNotName) {
  // The second Enter, the zero key, the left arrow and "x" reach the menu and have no effect; "k"
  // picks the format, and the last two keys give the output name.
  const std::vector<Key> keys = {Key{'I'}, Key{'N'}, Key{'.'}, Key{'T'}, Key{'X'},
                                 Key{'T'}, Key{13},  Key{13},  Key{0},   kLeftArrowKey,
                                 Key{'x'}, Key{'k'}, Key{'O'}, Key{13}};
  SelectFiles(Services(keys), job_);
  EXPECT_EQ(job_.inputFileName, "IN.TXT");
  EXPECT_EQ(job_.outputFormat, OutputFormat::KOR);
  EXPECT_EQ(Row(7), Padded("Welches Format?"));
  EXPECT_EQ(Row(8), Padded("   <K>OR-Datei (f\x81r DXF-Dateien)"));
  EXPECT_EQ(Row(9), Padded("   <A>SCII-Datei"));
  EXPECT_EQ(Foregrounds(8), Runs({{'e', 32}, {'7', 48}}));
  EXPECT_EQ(Row(10), Padded("neue Datei: O"));  // no key of the menu was echoed
  EXPECT_EQ(Row(11), Padded(""));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(FileSelection, EscAtTheFormatMenuClearsAndEnds) {
  // Unusual colours beforehand, so the clearing has to set grey on black itself.
  screen.SetColours(14, 1);
  EXPECT_TRUE(Select(Line("IN.TXT") + "\x1B"));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row), Padded(""));
    EXPECT_EQ(Foregrounds(row), Runs({{'7', 80}}));
    EXPECT_EQ(Backgrounds(row), Runs({{'0', 80}}));
  }
}

TEST_F(FileSelection, OutputNameGetsTheFormatsExtensionWhenItHasNoDot) {
  const struct {
    std::string formatKey;
    // The search for a dot covers the whole typed text, folders included: "../OUT" gets no
    // extension because of the dots in front. An empty answer becomes the bare extension, ".KOR"
    // or ".ASC".
    std::string typed;
    std::string name;
    OutputFormat format;
  } cases[] = {
      {"k", "OUT", "OUT.KOR", OutputFormat::KOR},     {"K", "OUT", "OUT.KOR", OutputFormat::KOR},
      {"a", "OUT", "OUT.ASC", OutputFormat::ASC},     {"A", "OUT", "OUT.ASC", OutputFormat::ASC},
      {"k", "OUT.TXT", "OUT.TXT", OutputFormat::KOR}, {"k", "OUT.", "OUT.", OutputFormat::KOR},
      {"a", "../OUT", "../OUT", OutputFormat::ASC},   {"k", "", ".KOR", OutputFormat::KOR},
      {"a", "", ".ASC", OutputFormat::ASC},
  };
  for (const auto& c : cases) {
    job_ = {};
    EXPECT_FALSE(Select(Line("IN.TXT") + c.formatKey + Line(c.typed))) << c.typed;
    EXPECT_EQ(job_.outputFileName, c.name);
    EXPECT_EQ(job_.outputFormat, c.format);
    // Not there: made new at the pass, never replacing what appears meanwhile.
    EXPECT_EQ(job_.writeMode, WriteMode::CreateNew);
    EXPECT_EQ(KeysLeft(), 0u);
  }
}

TEST_F(FileSelection, ExistingOutputFileAsksInLightRedAndBeeps) {
  WriteFile("OUT.KOR", "ALT\r\n");
  // The typed name is "OUT" and the file is OUT.KOR, so the test for an existing file works on the
  // name with its extension.
  EXPECT_THROW(Select(Line("IN.TXT") + "k" + Line("OUT")), InputClosed);
  EXPECT_EQ(Row(10), Padded("neue Datei: OUT"));
  EXPECT_EQ(Row(11), Padded(""));
  EXPECT_EQ(Row(12), Padded(kOverwriteQuestion));
  EXPECT_EQ(Foregrounds(12), Runs({{'c', 38}, {'7', 42}}));
  EXPECT_EQ(Row(13), Padded("<Esc> = Abbruch"));
  EXPECT_EQ(Foregrounds(13), Runs({{'c', 15}, {'7', 65}}));
  // The beep comes with the question, before any key answers it.
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(FileSelection, OverwriteQuestionTakesUeOrAAndEndsOnAnyOtherKey) {
  const struct {
    std::string key;
    bool ends;
    // Compared just where the dialogue goes on; in the ending cases the value has no meaning.
    WriteMode mode;
  } cases[] = {
      {"\x81", false, WriteMode::Overwrite}, {"\x9A", false, WriteMode::Overwrite},
      {"a", false, WriteMode::Append},       {"A", false, WriteMode::Append},
      {"\x1B", true, WriteMode::Overwrite},  {"\r", true, WriteMode::Overwrite},
      {"N", true, WriteMode::Overwrite},     {"u", true, WriteMode::Overwrite},
  };
  for (const auto& c : cases) {
    WriteFile("OUT.KOR", "ALT\r\n");
    job_ = {};
    screen.SetColours(7, 0);
    const bool ended = Select(Line("IN.TXT") + "k" + Line("OUT") + c.key);
    EXPECT_EQ(ended, c.ends) << int(static_cast<unsigned char>(c.key[0]));
    EXPECT_EQ(KeysLeft(), 0u);
    // Holds for the overwrite answer too: the choice is merely noted in the job, and the file is
    // emptied later, when it is opened for the conversion.
    EXPECT_EQ(ReadFile("OUT.KOR"), "ALT\r\n");
    if (ended) {
      EXPECT_EQ(Row(12), Padded(""));
      EXPECT_EQ(screen.Foreground(), 7);
      EXPECT_EQ(screen.Background(), 0);
    } else {
      EXPECT_EQ(job_.writeMode, c.mode);
    }
  }
}

// The dialogue over files in memory whose look-ups and listings fail on command.
class FileSelectionInMemory : public ::testing::Test {
 protected:
  // Takes the file system as a parameter, so that the counting run and the failing runs start from
  // the same content.
  static void PutFiles(test::MemoryFileSystem& fileSystem) {
    fileSystem.AddFile("IN.TXT", "1 2 3\r\n");
    fileSystem.AddFile("OUT.KOR", "ALT\r\n");
    fileSystem.AddFolder("DROP", false);  // entered, not listed
    fileSystem.AddFile("DROP/OUT.KOR", "ALT\r\n");
  }
  // Runs the dialogue on `keys`: the stop's error number, or 0 when it
  // returned, ended the run or ran out of keys.
  int StopOf(test::MemoryFileSystem& fileSystem, std::string_view keys) {
    // Clears what an earlier call left, so Shows reports on the latest run alone.
    screen.ClearScreen();
    test::ScriptedKeySource keySource{keys};
    Keyboard keyboard(screen, keySource);
    TextFiles files(fileSystem);
    ConsoleServices console{screen, keyboard, files};
    ConversionJob job;
    try {
      SelectFiles(console, job);
    } catch (const RuntimeStop& stop) {
      return stop.ErrorNumber();
    } catch (const ProgramEnd&) {
    } catch (const InputClosed&) {
    }
    return 0;
  }
  // Looks at one row at a time, so a text that wrapped onto the next row would not be found.
  bool Shows(std::string_view text) const {
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      if (test::RowText(screen, row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // A member and not a local of StopOf, so that its content can still be searched after the run
  // has ended.
  TextScreen screen;
};

TEST_F(FileSelectionInMemory, FailingListingOrLookUpStopsWithItsNumber) {
  // The keys that reach the end of each stage: the file list, the input
  // test, the output test. "in.txt" and "out" are case variants, so their
  // tests look up and list.
  const std::string stages[] = {"", Line("in.txt") + "k", Line("in.txt") + "k" + Line("out")};
  const test::FsCall calls[] = {test::FsCall::List, test::FsCall::LookUp};
  // Calls counted up to the end of the stage before, for listings and for look-ups. Each script
  // begins with the one before it, so the calls above this count belong to the new stage: with 2
  // before and 5 after, calls 3, 4 and 5 are made to fail in turn.
  std::size_t before[2] = {0, 0};
  for (const std::string& keys : stages) {
    // A run without failures that counts the calls; the runs below repeat it with one call
    // failing.
    test::MemoryFileSystem dry;
    PutFiles(dry);
    StopOf(dry, keys);
    for (std::size_t kind = 0; kind < 2; ++kind) {
      const std::size_t after = dry.Calls(calls[kind]);
      // Without a new call the loop below would not run once, and the stage would pass untested.
      ASSERT_GT(after, before[kind]) << "every stage lists and looks up";
      for (std::size_t nth = before[kind] + 1; nth <= after; ++nth) {
        SCOPED_TRACE("keys \"" + keys + "\", " + test::NameOf(calls[kind]) + " " +
                     std::to_string(nth));
        test::MemoryFileSystem fileSystem;
        PutFiles(fileSystem);
        fileSystem.FailCall(calls[kind], nth, err::kDeviceIoError);
        // The added \x9A would say yes to the overwrite question. If a failure were passed over,
        // the dialogue could go on and return 0 instead of the error number.
        EXPECT_EQ(StopOf(fileSystem, keys + "\x9A"), err::kDeviceIoError);
        EXPECT_FALSE(Shows("Datei nicht da!"));
        EXPECT_FALSE(Shows(kOverwriteQuestion));
        EXPECT_EQ(fileSystem.Content("OUT.KOR"), "ALT\r\n");
      }
      before[kind] = after;
    }
  }
}

TEST_F(FileSelectionInMemory, FolderThatCannotBeListedStillAsksBeforeOverwriting) {
  test::MemoryFileSystem fileSystem;
  PutFiles(fileSystem);
  // The 0 comes from the keys running out at the open question, which the next check confirms on
  // the screen.
  EXPECT_EQ(StopOf(fileSystem, Line("IN.TXT") + "k" + Line("DROP/OUT.KOR")), 0);
  EXPECT_TRUE(Shows(kOverwriteQuestion));  // and it waits for the answer
  EXPECT_EQ(StopOf(fileSystem, Line("IN.TXT") + "k" + Line("DROP/OUT.KOR") + "n"), 0);
  EXPECT_EQ(fileSystem.Content("DROP/OUT.KOR"), "ALT\r\n");
  // A name it would have to list the folder for is no guess either.
  EXPECT_EQ(StopOf(fileSystem, Line("IN.TXT") + "k" + Line("DROP/NEU")), err::kPathFileAccessError);
  // StopOf cleared the screen at its start, so the question from the runs above cannot be what is
  // found here.
  EXPECT_FALSE(Shows(kOverwriteQuestion));
}

}  // namespace
}  // namespace kk
