// What one batch call leaves of its output files: nothing it wrote is
// replaced by a later input, a file another program makes meanwhile is
// refused, a failure leaves nothing new behind and a partial file says so,
// a signal ends the call after a whole record, and each folder is listed
// once however many files it holds.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "base/runtime_stop.h"
#include "batch/batch_run.h"
#include "messages/messages.h"
#include "support/captured_streams.h"
#include "support/memory_file_system.h"

namespace kk {
namespace {

using test::FsCall;
using test::MemoryFileSystem;

constexpr const char* kColumns = "1-10,11-24,25-38,39-48";
const std::string kPoint = "1001      4512345.678   5412345.670   123.4\r\n";
const std::string kRecord = "        1001       4512345.678    5412345.670    123.400\r\n";

std::string Points(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += kPoint;
  return text;
}

std::string Records(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += kRecord;
  return text;
}

class BatchOutputs : public ::testing::Test {
 protected:
  ~BatchOutputs() override { PendingSignal().store(0); }

  int Run(std::vector<std::string_view> arguments) {
    captured.error.clear();
    arguments.insert(arguments.begin(), {"--kor", "--columns", kColumns});
    return RunBatch(arguments, fileSystem, captured.streams);
  }

  MemoryFileSystem fileSystem;
  test::CapturedStreams captured;
};

// Two inputs whose outputs are one file, by name, by case or through a link:
// the second is refused and names the first, whatever leave was given to
// replace files, and the file keeps the first input's records. --append
// adds both.
TEST_F(BatchOutputs, AnOutputThisCallWroteIsNeverReplacedByALaterInput) {
  const struct {
    const char* label;
    const char* leave;
    const char* second;  // the second input; its output meets P.KOR
    const char* secondOutput;
  } cases[] = {
      {"same name", "--overwrite", "P.DAT", "P.KOR"},
      {"same name, no leave", "--quiet", "P.DAT", "P.KOR"},
      {"case variant", "--overwrite", "p.dat", "p.KOR"},
      {"link to it", "--overwrite", "Q.TXT", "Q.KOR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fileSystem = MemoryFileSystem();
    fileSystem.AddFile("P.TXT", kPoint);
    fileSystem.AddFile(c.second, kPoint + kPoint);
    fileSystem.AddFile("C.TXT", kPoint);
    fileSystem.AddLink("Q.KOR", "P.KOR");
    EXPECT_EQ(Run({c.leave, "P.TXT", c.second, "C.TXT"}), 58);
    EXPECT_EQ(fileSystem.Content("P.KOR"), kRecord);
    EXPECT_EQ(fileSystem.Content("C.KOR"), kRecord) << "the next file is taken";
    EXPECT_NE(captured.error.find(std::string(c.second) + " → " + c.secondOutput +
                                  ": Fehler 58 (Datei schon vorhanden; eben aus P.TXT "
                                  "geschrieben, --append hängt an)\n"),
              std::string::npos)
        << captured.error;
  }
  fileSystem = MemoryFileSystem();
  fileSystem.AddFile("P.TXT", kPoint);
  fileSystem.AddFile("P.DAT", kPoint + kPoint);
  EXPECT_EQ(Run({"--append", "P.TXT", "P.DAT"}), 0);
  EXPECT_EQ(fileSystem.Content("P.KOR"), Records(3));
}

// An output another call wrote before is no output of this call: --overwrite
// replaces it as ever.
TEST_F(BatchOutputs, AnOutputOfAnEarlierCallIsReplacedWhenAsked) {
  fileSystem.AddFile("P.TXT", kPoint);
  EXPECT_EQ(Run({"P.TXT"}), 0);
  fileSystem.AddFile("P.TXT", kPoint + kPoint);
  EXPECT_EQ(Run({"--overwrite", "P.TXT"}), 0);
  EXPECT_EQ(fileSystem.Content("P.KOR"), Records(2));
}

// Another program makes the output between the check that found nothing and
// the open: its file is refused with 58 and left as it was, and the next
// input is converted.
TEST_F(BatchOutputs, AFileMadeBetweenTheCheckAndTheOpenIsRefusedAndLeftAlone) {
  for (const char* leave : {"--quiet", "--overwrite", "--append"}) {
    SCOPED_TRACE(leave);
    fileSystem = MemoryFileSystem();
    fileSystem.AddFile("A.TXT", kPoint);
    fileSystem.AddFile("B.TXT", kPoint);
    fileSystem.BeforeOpen([this](const std::string& path, OpenIntent) {
      if (path == "A.KOR" && !fileSystem.Holds("A.KOR")) fileSystem.AddFile("A.KOR", "OTHER\r\n");
    });
    EXPECT_EQ(Run({leave, "A.TXT", "B.TXT"}), 58);
    EXPECT_EQ(fileSystem.Content("A.KOR"), "OTHER\r\n");
    EXPECT_EQ(fileSystem.Content("B.KOR"), kRecord);
    EXPECT_EQ(captured.error.substr(0, captured.error.find('\n') + 1),
              "A.TXT: Fehler 58 (Datei schon vorhanden)\n");
  }
}

// Another run holds the output it writes: the file is refused with 70, the
// line says that it is in use, and neither the file nor the next input suffers.
TEST_F(BatchOutputs, AnOutputHeldByAnotherRunIsRefusedAsInUse) {
  for (const char* leave : {"--overwrite", "--append"}) {
    SCOPED_TRACE(leave);
    fileSystem = MemoryFileSystem();
    fileSystem.AddFile("A.TXT", kPoint);
    fileSystem.AddFile("A.KOR", "OTHER\r\n");
    fileSystem.AddFile("B.TXT", kPoint);
    FileHandle other = -1;
    bool taken = false;
    fileSystem.BeforeOpen([this, &other, &taken](const std::string& path, OpenIntent intent) {
      if (path != "A.KOR" || intent == OpenIntent::Read || taken) return;
      taken = true;
      other = fileSystem.Open("A.KOR", OpenIntent::WriteOrCreate).handle;
      ASSERT_EQ(fileSystem.HoldForWriting(other), 0);
    });
    EXPECT_EQ(Run({leave, "A.TXT", "B.TXT"}), 70);
    EXPECT_EQ(fileSystem.Content("A.KOR"), "OTHER\r\n");
    EXPECT_EQ(fileSystem.Content("B.KOR"), kRecord);
    EXPECT_EQ(captured.error.substr(0, captured.error.find('\n') + 1),
              "A.TXT: Fehler 70 (Zugriff verweigert: die neue Datei wird von einem anderen "
              "Programm oder Lauf benutzt)\n");
    fileSystem.Close(other);
  }
}

// A stop's line and the file it leaves: a new file without a record is taken
// away; a file with records, or an old one that was emptied, stays and its
// line says what it holds.
TEST_F(BatchOutputs, AFailureLeavesNothingNewAndAPartialFileSaysSo) {
  const std::string longLine = std::string(32751, 'x') + "\r\n";
  const struct {
    const char* label;
    std::string input;
    const char* existing;  // A.KOR before the call; nullptr: none
    const char* leave;
    int writeFailing;  // the nth write fails with 61; 0: none
    int status;
    const char* line;
    const char* left;  // A.KOR after the call; nullptr: none
  } cases[] = {
      {"full disk at the first record", Points(2), nullptr, "--quiet", 1, 61,
       "A.TXT: Fehler 61 (Datenträger voll) in Zeile 1\n", nullptr},
      {"first line too long", longLine + kPoint, nullptr, "--quiet", 0, 15,
       "A.TXT: Fehler 15 (Zeichenkette zu lang) in Zeile 1\n", nullptr},
      {"too long behind the preview", Points(25) + longLine, nullptr, "--quiet", 0, 15,
       "A.TXT: Fehler 15 (Zeichenkette zu lang) in Zeile 26; A.KOR unvollständig: 25 Punkte\n",
       "R25"},
      {"full disk after one record", Points(3), nullptr, "--quiet", 2, 61,
       "A.TXT: Fehler 61 (Datenträger voll) in Zeile 2; A.KOR unvollständig: 1 Punkt\n", "R1"},
      {"an old file emptied", Points(2), "OLD\r\n", "--overwrite", 1, 61,
       "A.TXT: Fehler 61 (Datenträger voll) in Zeile 1; A.KOR unvollständig: 0 Punkte\n", ""},
      {"appended in part", Points(2), "OLD\r\n", "--append", 2, 61,
       "A.TXT: Fehler 61 (Datenträger voll) in Zeile 2; A.KOR unvollständig: 1 Punkt angehängt\n",
       "OLD R1"},
      {"nothing appended", Points(2), "OLD\r\n", "--append", 1, 61,
       "A.TXT: Fehler 61 (Datenträger voll) in Zeile 1\n", "OLD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fileSystem = MemoryFileSystem();
    fileSystem.AddFile("A.TXT", c.input);
    fileSystem.AddFile("B.TXT", kPoint);
    if (c.existing != nullptr) fileSystem.AddFile("A.KOR", c.existing);
    if (c.writeFailing != 0) {
      fileSystem.FailCall(FsCall::Write, static_cast<std::size_t>(c.writeFailing), err::kDiskFull);
    }
    EXPECT_EQ(Run({c.leave, "A.TXT", "B.TXT"}), c.status);
    EXPECT_EQ(captured.error.substr(0, captured.error.find('\n') + 1), c.line);
    if (c.left == nullptr) {
      EXPECT_FALSE(fileSystem.Holds("A.KOR"));
    } else {
      const std::string left = c.left;
      std::string expected = left.starts_with("OLD") ? "OLD\r\n" : "";
      if (left.ends_with("R1")) expected += Records(1);
      if (left.ends_with("R25")) expected += Records(25);
      EXPECT_EQ(fileSystem.Content("A.KOR"), expected);
    }
    EXPECT_EQ(fileSystem.Content("B.KOR"), kRecord) << "the next file is taken";
    EXPECT_EQ(fileSystem.OpenHandles(), 0u);
  }
}

// A removed output is no output of this call: a later input may make it.
TEST_F(BatchOutputs, AnOutputTakenAwayAgainMayBeMadeByALaterInput) {
  fileSystem.AddFile("P.TXT", std::string(32751, 'x') + "\r\n");
  fileSystem.AddFile("P.DAT", kPoint);
  EXPECT_EQ(Run({"P.TXT", "P.DAT"}), 15);
  EXPECT_EQ(fileSystem.Content("P.KOR"), kRecord);
}

// A signal during a pass: the record being written is completed, the file's
// line says how many records it holds, no later input is touched, and the
// call ends with 128 + n. The test's clock (read for the progress line, which
// stays hidden as the clock stands still) raises the signal at the report of
// line 4096, before that line's record is written.
TEST_F(BatchOutputs, ASignalEndsTheCallAfterAWholeRecordAndTheLineSaysHowFarItCame) {
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const char* leave : {"--quiet", "--append"}) {
      SCOPED_TRACE(std::to_string(signal) + " " + leave);
      fileSystem = MemoryFileSystem();
      PendingSignal().store(0);
      const bool appending = std::string_view(leave) == "--append";
      fileSystem.AddFile("A.TXT", Points(5000));
      fileSystem.AddFile("B.TXT", kPoint);
      if (appending) fileSystem.AddFile("A.KOR", "OLD");
      captured.streams.errorIsTerminal = true;
      int readings = 0;
      captured.onClock = [&readings, signal] {
        if (++readings == 2) NoteSignal(signal);
      };
      EXPECT_EQ(Run({leave, "A.TXT", "B.TXT"}), 128 + signal);
      EXPECT_EQ(fileSystem.Content("A.KOR"), appending ? "OLD\r\n" + Records(4095) : Records(4095));
      EXPECT_EQ(captured.error.substr(0, captured.error.find('\n') + 1),
                appending ? "A.TXT → A.KOR: unterbrochen, 4095 Punkte angehängt\n"
                          : "A.TXT → A.KOR: unterbrochen nach 4095 Punkten\n");
      EXPECT_FALSE(fileSystem.Holds("B.KOR"));
      EXPECT_EQ(fileSystem.OpenHandles(), 0u);
    }
  }
}

// A signal before the first record leaves no new file behind.
TEST_F(BatchOutputs, ASignalBeforeTheFirstRecordLeavesNoNewFile) {
  fileSystem.AddFile("A.TXT", kPoint);
  fileSystem.BeforeOpen([](const std::string& path, OpenIntent) {
    if (path == "A.KOR") NoteSignal(SIGTERM);
  });
  EXPECT_EQ(Run({"A.TXT"}), 128 + SIGTERM);
  EXPECT_FALSE(fileSystem.Holds("A.KOR"));
  EXPECT_EQ(captured.error, "A.TXT: unterbrochen\n");
}

// The lines of this file's cases as an English user reads them.
TEST_F(BatchOutputs, TheLinesReadTheSameInEnglish) {
  captured.streams.texts = &kEnglishMessages;
  fileSystem.AddFile("P.TXT", Points(25) + std::string(32751, 'x') + "\r\n");
  fileSystem.AddFile("P.DAT", kPoint);
  EXPECT_EQ(Run({"P.TXT", "P.DAT"}), 15);
  EXPECT_EQ(captured.error,
            "P.TXT: error 15 (string too long) on line 26; P.KOR incomplete: 25 points\n"
            "P.DAT → P.KOR: error 58 (file already exists; just written from P.TXT, --append "
            "appends)\n"
            "files converted: 0, points written: 25, files failed: 2\n");
  fileSystem.AddFile("A.TXT", kPoint);
  fileSystem.BeforeOpen([](const std::string& path, OpenIntent) {
    if (path == "A.KOR") NoteSignal(SIGINT);
  });
  EXPECT_EQ(Run({"A.TXT"}), 128 + SIGINT);
  EXPECT_EQ(captured.error, "A.TXT: interrupted\n");
}

// Many inputs in one folder and another, none of whose outputs is there yet:
// each folder is listed once for the whole call, however many files it
// holds, and a case variant made earlier in the call is still found.
TEST_F(BatchOutputs, EachFolderIsListedOncePerCall) {
  fileSystem.AddFolder("sub");
  std::vector<std::string> names;
  for (int n = 0; n < 40; ++n) {
    names.push_back("M" + std::to_string(n) + ".TXT");
    names.push_back("sub/M" + std::to_string(n) + ".TXT");
  }
  for (const std::string& name : names) fileSystem.AddFile(name, kPoint);
  std::vector<std::string_view> arguments(names.begin(), names.end());
  const std::size_t listingsBefore = fileSystem.Calls(FsCall::List);
  EXPECT_EQ(Run(arguments), 0);
  EXPECT_EQ(fileSystem.Calls(FsCall::List) - listingsBefore, 2u);
  for (const std::string& name : names) {
    EXPECT_EQ(fileSystem.Content(name.substr(0, name.size() - 4) + ".KOR"), kRecord) << name;
  }
  // m0.txt's output m0.KOR means M0.KOR, which the call's first input made
  // after the folder was listed.
  fileSystem = MemoryFileSystem();
  fileSystem.AddFile("M0.TXT", kPoint);
  fileSystem.AddFile("m0.txt", kPoint + kPoint);
  EXPECT_EQ(Run({"M0.TXT", "m0.txt"}), 58);
  EXPECT_EQ(fileSystem.Content("M0.KOR"), kRecord);
  EXPECT_FALSE(fileSystem.Holds("m0.KOR"));
}

}  // namespace
}  // namespace kk
