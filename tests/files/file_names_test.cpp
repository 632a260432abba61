// Names between code page 437 and UTF-8 on disk, matching by case and mask,
// and opening a typed name that differs from the stored one.

#include "files/file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/text_files.h"
#include "support/native_file_system.h"
#include "support/stop_number.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

TEST(FileNames, DiskNamesAsCodePage437) {
  struct Case {
    std::string disk;
    std::string listed;
  };
  const Case cases[] = {
      {"PUNKTE.TXT", "PUNKTE.TXT"},
      {"M\xC3\xBCller.txt", "M\x81ller.txt"},  // ü
      {"\xC3\x84nderung.kor",
       "\x8E"
       "nderung.kor"},                             // Ä
      {"H\xC3\xB6he\xE2\x94\x82", "H\x94he\xB3"},  // ö and a box line
      {"\xE2\x82\xAC.txt", "\xA8.txt"},            // the euro sign is missing in 437
      {"\xE2\x98\xBA.txt", "\xA8.txt"},            // a control-code symbol is no name byte
      {"bad\xFF.txt", "bad\xA8.txt"},              // invalid byte
      {"cut\xC3", "cut\xA8"},                      // sequence cut short
      {"\xC0\xAF", "\xA8\xA8"},                    // overlong form
      {"\xF0\x9F\x98\x80", "\xA8"},                // one stand-in per character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disk);
    EXPECT_EQ(Cp437FromDiskName(c.disk), c.listed);
  }
  EXPECT_EQ(DiskNameFromCp437("M\x81ller/\x8E"
                              "nderung.kor"),
            "M\xC3\xBCller/\xC3\x84nderung.kor");
}

TEST(FileNames, CaseOfCodePage437Letters) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"punkte.txt", "PUNKTE.TXT", true},
      {"\x84", "\x8E", true},  // ä Ä
      {"\x94", "\x99", true},
      {"\x81", "\x9A", true},  // ö Ö, ü Ü
      {"\x82", "\x90", true},
      {"\x85", "A", false},  // é É; à is no A
      {"a.txt", "a.txt ", false},
      {"1", "1", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

TEST(FileNames, MaskMatching) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "A.TXT", true},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.txt", "B.TXT", true},
      {"*.txt", "b.txt.bak", false},
      {"?.txt", "ab.txt", false},
      {"?.txt", "a.txt", true},
      {"P*1", "P0001", true},
      {"P*1", "P0010", false},
      {"*", "", true},
      {"", "", true},
      {"\x84*",
       "\x8E"
       "X",
       true},
      {"a.*", "a", true},
      {"a.*", "ab", false},
      {"**x", "yx", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesMask(c.mask, c.name), c.matches) << c.mask << " ~ " << c.name;
  }
}

class TypedNames : public ::testing::Test {
 protected:
  std::string Open(const std::string& name) {
    files.OpenFile(name, 1, FileMode::ForInput);
    std::string line = files.ReadLine(1);
    files.CloseAll();
    return line;
  }
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
};

TEST_F(TypedNames, UmlautsOpenTheUtf8Name) {
  folder.Write("M\xC3\xBCller.txt", "mueller");
  EXPECT_EQ(Open(folder / "M\x81ller.txt"), "mueller");
  EXPECT_EQ(files.ListFirst(folder / "*.*"), "M\x81ller.txt");
  EXPECT_EQ(Open(folder / "M\x9Aller.TXT"), "mueller");  // Ü for ü
}

TEST_F(TypedNames, CaseVariantOpensWhenTheExactNameIsMissing) {
  folder.Write("Punkte.TXT", "mixed");
  EXPECT_EQ(Open(folder / "PUNKTE.txt"), "mixed");
  folder.Write("PUNKTE.txt", "exact");
  EXPECT_EQ(Open(folder / "PUNKTE.txt"), "exact");
}

constexpr char kOneNameInAnyCase[] =
    "a Windows folder cannot hold two names that differ in case alone";

TEST_F(TypedNames, FileThatTheExistenceTestFindsIsTheOneOpened) {
  if (test::kNamesIgnoreCase) GTEST_SKIP() << kOneNameInAnyCase;
  // A folder holds the typed spelling; the ordinary file differs in case only.
  folder.MakeFolder("Punkte.txt");
  folder.Write("PUNKTE.TXT", "the file");
  EXPECT_EQ(files.ListFirst(folder / "Punkte.txt"), "PUNKTE.TXT");
  EXPECT_EQ(Open(folder / "Punkte.txt"), "the file");
  EXPECT_EQ(Open(folder / "punkte.txt"), "the file");
}

// Łódź.TXT and Żódź.TXT are both listed as "¿ód¿.TXT": typed back, or in a
// mask, that stand-in finds neither of them, only a name that holds a "¿"
// itself.
TEST_F(TypedNames, StandInNeverFindsTheCharacterItStandsFor) {
  folder.Write(
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA.TXT",
      "lodz");
  folder.Write(
      "\xC5\xBB\xC3\xB3"
      "d\xC5\xBA.TXT",
      "zodz");
  const std::string listed =
      "\xA8\xA2"
      "d\xA8.TXT";
  const auto found = [this](const std::string& mask) {
    std::vector<std::string> names;
    for (std::string name = files.ListFirst(folder / mask); !name.empty();
         name = files.ListNext()) {
      names.push_back(name);
    }
    return names;
  };
  EXPECT_EQ(found("*.TXT"), (std::vector<std::string>{listed, listed}));
  EXPECT_EQ(found("?\xA2"
                  "d?.txt"),
            (std::vector<std::string>{listed, listed}));
  EXPECT_EQ(found(listed), std::vector<std::string>{});
  EXPECT_EQ(found("\xA8*"), std::vector<std::string>{});
  EXPECT_EQ(found("\xA8\xA2"
                  "D\xA8.txt"),
            std::vector<std::string>{});
  EXPECT_EQ(test::StopNumberOf([&] { files.OpenFile(folder / listed, 1, FileMode::ForInput); }),
            53);

  folder.Write(
      "\xC2\xBF\xC3\xB3"
      "d\xC2\xBF.TXT",
      "inverted question marks");
  EXPECT_EQ(found(listed), std::vector<std::string>{listed});
  EXPECT_EQ(Open(folder / listed), "inverted question marks");
}

// A name on disk is taken as it is: no case variant, no mask, and the
// characters that code page 437 lacks are its own.
TEST_F(TypedNames, NamesOnDiskAreTakenAsTheyAre) {
  folder.Write(
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA.TXT",
      "lodz");
  folder.Write(
      "\xC5\xBB\xC3\xB3"
      "d\xC5\xBA.TXT",
      "zodz");
  TextFiles onDisk(fileSystem, NameRules::CommandLine, NameForm::OnDisk);
  onDisk.OpenFile(folder /
                      "\xC5\xBB\xC3\xB3"
                      "d\xC5\xBA.TXT",
                  1, FileMode::ForInput);
  EXPECT_EQ(onDisk.ReadLine(1), "zodz");
  onDisk.CloseAll();
  EXPECT_EQ(onDisk.ListFirst(folder / "\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA.TXT"),
            "\xA8\xA2"
            "d\xA8.TXT");
  EXPECT_EQ(onDisk.ListFirst(folder / "*.TXT"), "");
  EXPECT_EQ(onDisk.ListFirst(folder / "\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA.KOR"),
            "");
  onDisk.OpenFile(folder /
                      "\xC5\x81\xC3\xB3"
                      "d\xC5\xBA.KOR",
                  2, FileMode::ForOutput);
  onDisk.PutWholeLine(2, "new\r\n");
  onDisk.CloseAll();
  EXPECT_EQ(test::ReadWhole(folder / "\xC5\x81\xC3\xB3"
                                     "d\xC5\xBA.KOR"),
            "new\r\n");
}

TEST_F(TypedNames, OutputGoesToTheCaseVariantInsteadOfANewFile) {
  folder.Write("Out.KOR", "old records");
  files.OpenFile(folder / "OUT.kor", 2, FileMode::ForOutput);
  files.PutWholeLine(2, "new");
  files.CloseAll();
  EXPECT_EQ(test::ReadWhole(folder / "Out.KOR"), "new");
  EXPECT_EQ(test::EntryNames(folder.Path()), std::vector<std::string>{"Out.KOR"});
}

TEST_F(TypedNames, EveryFolderOfAPathMatchesInEitherCase) {
  folder.MakeFolder("SUB");
  folder.MakeFolder("SUB/Tief");
  folder.Write("SUB/Tief/IN.TXT", "deep");
  folder.Write("SUB/IN.TXT", "one down");
  struct Case {
    std::string typed;
    std::string listed;  // "" when nothing is found
    std::string line;
  };
  const Case cases[] = {
      {"sub/in.txt", "IN.TXT", "one down"},
      {"Sub/tief/In.Txt", "IN.TXT", "deep"},
      {"./sub/../SUB/tief/in.txt", "IN.TXT", "deep"},
      {"sub/tief/../in.txt", "IN.TXT", "one down"},
      {"sub/nichts/in.txt", "", ""},
      {"sub/in.txt/x", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Windows finds the file itself under the typed spelling, and lists that.
    const std::string listed = test::kNamesIgnoreCase && !c.listed.empty()
                                   ? c.typed.substr(c.typed.rfind('/') + 1)
                                   : c.listed;
    EXPECT_EQ(files.ListFirst(folder / c.typed), listed);
    if (!c.listed.empty()) {
      EXPECT_EQ(Open(folder / c.typed), c.line);
    }
  }
  // An output name in a case-variant folder goes into that folder.
  files.OpenFile(folder / "sub/tief/neu.kor", 2, FileMode::ForOutput);
  files.CloseAll();
  EXPECT_TRUE(test::Exists(folder / "SUB/Tief/neu.kor"));
  EXPECT_EQ(test::EntryNames(folder.Path()), std::vector<std::string>{"SUB"});
}

TEST_F(TypedNames, FolderAsTypedWinsOverItsCaseVariant) {
  if (test::kNamesIgnoreCase) GTEST_SKIP() << kOneNameInAnyCase;
  folder.MakeFolder("sub");
  folder.MakeFolder("SUB");
  folder.Write("SUB/in.txt", "upper");
  folder.Write("sub/in.txt", "lower");
  EXPECT_EQ(Open(folder / "sub/in.txt"), "lower");
  EXPECT_EQ(Open(folder / "SUB/in.txt"), "upper");
  // A file spelt like the folder does not stand in its way.
  folder.Write("Data", "a file");
  folder.MakeFolder("DATA");
  folder.Write("DATA/in.txt", "in the folder");
  EXPECT_EQ(Open(folder / "Data/in.txt"), "in the folder");
}

TEST_F(TypedNames, BlanksAroundANameAreDroppedWhenItFindsNothing) {
  folder.Write("IN.TXT", "plain");
  // Only the ends of the whole text are trimmed: a blank after a "/" stays.
  EXPECT_EQ(files.ListFirst(folder / " IN.TXT "), "");
  const auto back = std::filesystem::current_path();
  std::filesystem::current_path(test::DiskPath(folder.Path()));
  const std::string found = files.ListFirst("  IN.TXT ");
  const std::string opened = Open(" in.txt");
  folder.Write(" IN.TXT", "with a blank");
  const std::string asTyped = Open(" IN.TXT");
  const std::string stillFound = files.ListFirst(" IN.TXT ");
  // Where nothing is found either way, the name is created as typed.
  files.OpenFile(" NEU.KOR ", 2, FileMode::ForOutput);
  files.CloseAll();
  std::filesystem::current_path(back);
  EXPECT_EQ(found, "IN.TXT");
  EXPECT_EQ(opened, "plain");
  EXPECT_EQ(asTyped, "with a blank");  // the name as typed comes first
  // Windows drops the blanks at the end of a name: there " IN.TXT " is the
  // file " IN.TXT", found as typed, and " NEU.KOR " is made as " NEU.KOR".
  EXPECT_EQ(stillFound, test::kOnWindows ? " IN.TXT " : "IN.TXT");
  const auto names = test::EntryNames(folder.Path());
  EXPECT_NE(std::find(names.begin(), names.end(), test::kOnWindows ? " NEU.KOR" : " NEU.KOR "),
            names.end());
}

TEST_F(TypedNames, NewNameWithUmlautIsCreatedInUtf8) {
  files.OpenFile(folder / "H\x94he.asc", 2, FileMode::ForOutput);
  files.CloseAll();
  EXPECT_TRUE(test::Exists(folder / "H\xC3\xB6he.asc"));
}

}  // namespace
}  // namespace kk
