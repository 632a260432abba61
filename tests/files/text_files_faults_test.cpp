// The file layer when the system fails or falls short: short reads and
// writes, refused calls at open, while reading and writing, and at the close.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/text_files.h"
#include "support/counting_file_system.h"
#include "support/memory_file_system.h"
#include "support/stop_number.h"

namespace kk {
namespace {

using test::FsCall;
using test::MemoryFileSystem;
using test::StopNumberOf;

// The number given to most injected failures. It differs from disk full, which the layer chooses
// itself for a short write, so getting it back shows that the system's number is passed on.
constexpr int kInjected = err::kDiskMediaError;

// Opens number 1 and leaves it open, so it needs a TextFiles where that number is free. A stop on
// the way passes through to the caller.
std::vector<std::string> ReadAllLines(TextFiles& files) {
  files.OpenFile("IN.TXT", 1, FileMode::ForInput);
  std::vector<std::string> lines;
  while (!files.AtEnd(1)) lines.push_back(files.ReadLine(1));
  return lines;
}

// Lines of 0 to 70 bytes, so that line ends fall at every place of a block,
// a CR LF split by the block edge among them, and the end-of-data mark.
std::string SurveyText() {
  std::string text;
  // 37 and 71 share no factor, so line lengths do not repeat within 71 lines: 0, 37, 3, 40, 6, 43
  // and so on. The loop ends after 25 lines with 921 bytes; every fifth line, from the first on,
  // ends in a lone CR.
  for (int n = 0; text.size() < 900; ++n) {
    text += std::string(static_cast<std::size_t>(n * 37 % 71), static_cast<char>('a' + n % 26));
    text += n % 5 == 0 ? "\r" : "\r\n";
  }
  // Puts the CR at offset 127, the last byte of the first 128-byte block, and its LF at 128, the
  // first byte of the next. It falls into the 43-byte line that starts at 95, cutting it into 32
  // and 11 bytes.
  text.insert(127, "\r\n");
  // The mark is a literal of its own: joined to the text, the hex escape would also take in the a
  // and f of "after".
  return text + "\x1A" + "after the mark\r\n";
}

struct CleanRead {
  std::vector<std::string> lines;
  // Read calls that reading the undisturbed file took, those made by the open included; tests use
  // it to disturb each read in turn.
  std::size_t reads = 0;
};

CleanRead ReadClean(const std::string& text) {
  MemoryFileSystem fileSystem;
  fileSystem.AddFile("IN.TXT", text);
  TextFiles files(fileSystem);
  CleanRead clean{ReadAllLines(files), 0};
  clean.reads = fileSystem.Calls(FsCall::Read);
  return clean;
}

TEST(ShortReads, EachBlockOfLineReadingMayComeInPieces) {
  const std::string text = SurveyText();
  const CleanRead clean = ReadClean(text);
  // Without this, a baseline of few or no lines would let the comparisons below pass while proving
  // little.
  ASSERT_GT(clean.lines.size(), 20u);
  for (std::size_t nth = 1; nth <= clean.reads; ++nth) {
    for (const std::size_t count : {1u, 50u, 127u}) {
      SCOPED_TRACE("read " + std::to_string(nth) + " delivers " + std::to_string(count));
      MemoryFileSystem fileSystem;
      fileSystem.AddFile("IN.TXT", text);
      fileSystem.ShortenCall(FsCall::Read, nth, count);
      TextFiles files(fileSystem);
      EXPECT_EQ(ReadAllLines(files), clean.lines);
    }
  }
}

TEST(ShortReads, ABlockIsFilledBeforeItIsUsed) {
  MemoryFileSystem memory;
  memory.AddFile("IN.TXT", std::string(299, 'p') + "\n");
  memory.ShortenCall(FsCall::Read, 1, 50);
  test::CountingFileSystem counting(memory);
  TextFiles files(counting);
  ReadAllLines(files);
  // The rest of the first block, then whole blocks, then the rest of the
  // last one, whose empty read tells the end.
  EXPECT_EQ(counting.readSizes, (std::vector<std::size_t>{128, 78, 128, 128, 84}));
}

TEST(ShortReads, EveryReadShortGivesTheSameLines) {
  const std::string text = SurveyText();
  for (const std::size_t count : {1u, 7u, 64u}) {
    SCOPED_TRACE(count);
    MemoryFileSystem fileSystem;
    fileSystem.AddFile("IN.TXT", text);
    // With one byte a read, every byte costs a call; twice the text's length leaves room for that
    // and for empty reads at the end.
    for (std::size_t nth = 1; nth <= 2 * text.size(); ++nth) {
      fileSystem.ShortenCall(FsCall::Read, nth, count);
    }
    TextFiles files(fileSystem);
    EXPECT_EQ(ReadAllLines(files), ReadClean(text).lines);
  }
}

TEST(ShortReads, AppendScanFindsTheMarkInPieces) {
  auto withMarkAt = [](std::size_t length, std::size_t mark) {
    std::string bytes(length, 'b');
    // A mark equal to the length means no mark at all, as in the last case below.
    if (mark < length) bytes[mark] = '\x1A';
    return bytes;
  };
  struct Case {
    std::string before;
    std::string after;  // once "NEW" has been appended
  };
  const std::string b1000(1000, 'b');
  // Five bytes, CR LF and NEW, are written from the mark on, since the text before it does not end
  // in a line end. With the mark at 990 the old bytes go on at 995; with it at 999 the file grows
  // to 1004. Closing adds no new mark.
  const Case cases[] = {
      {withMarkAt(1000, 990), b1000.substr(0, 990) + "\r\nNEW" + b1000.substr(995)},
      {withMarkAt(1000, 999), b1000.substr(0, 999) + "\r\nNEW"},
      {withMarkAt(1000, 744), b1000.substr(0, 744) + "\r\nNEW" + b1000.substr(749)},
      {withMarkAt(300, 299), std::string(299, 'b') + "\r\nNEW"},
      {withMarkAt(100, 60), std::string(60, 'b') + "\r\nNEW" + std::string(35, 'b')},
      {withMarkAt(1000, 1000), b1000 + "\r\nNEW"},
  };
  for (const Case& c : cases) {
    for (const std::size_t count : {1u, 16u, 100u, 245u, 255u}) {
      for (const bool everyRead : {false, true}) {
        SCOPED_TRACE(std::to_string(c.before.size()) + " bytes, reads of " + std::to_string(count) +
                     (everyRead ? " each" : " first"));
        MemoryFileSystem fileSystem;
        fileSystem.AddFile("OUT.KOR", c.before);
        for (std::size_t nth = 1; nth <= (everyRead ? 300u : 1u); ++nth) {
          fileSystem.ShortenCall(FsCall::Read, nth, count);
        }
        TextFiles files(fileSystem);
        files.OpenFile("OUT.KOR", 2, FileMode::ForAppend);
        files.PutWholeLine(2, "NEW");
        files.CloseAll();
        EXPECT_EQ(fileSystem.Content("OUT.KOR"), c.after);
      }
    }
  }
}

// A second run that opens a file another run is writing stops with 70 before
// it empties it or looks for its mark; once the first has closed it, the file
// is free again. Reading it meanwhile is allowed.
TEST(OneWriter, ASecondWriterStopsBeforeItChangesAByte) {
  for (const FileMode first : {FileMode::ForOutput, FileMode::ForAppend}) {
    for (const FileMode second : {FileMode::ForOutput, FileMode::ForAppend}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(first)) + " against " +
                   std::to_string(static_cast<int>(second)));
      MemoryFileSystem fileSystem;
      fileSystem.AddFile("OUT.KOR", "OLD\r\n\x1A");
      // Two TextFiles over one file system stand for the two runs. Each keeps its own numbers, so
      // both may use 2, and only the shared file can refuse the second.
      TextFiles running(fileSystem);
      TextFiles other(fileSystem);
      running.OpenFile("OUT.KOR", 2, first);
      running.PutWholeLine(2, "R1\r\n");
      // R1 alone after output, OLD and R1 after append, with the mark overwritten. The refused
      // open must leave just this.
      const std::string during = *fileSystem.Content("OUT.KOR");
      EXPECT_EQ(StopNumberOf([&] { other.OpenFile("OUT.KOR", 2, second); }),
                err::kPermissionDenied);
      EXPECT_EQ(fileSystem.Content("OUT.KOR"), during);
      other.OpenFile("OUT.KOR", 1, FileMode::ForInput);
      other.CloseAll();
      running.PutWholeLine(2, "R2\r\n");
      running.CloseAll();
      const std::string done = *fileSystem.Content("OUT.KOR");
      EXPECT_EQ(done,
                (first == FileMode::ForAppend ? "OLD\r\n" : "") + std::string("R1\r\nR2\r\n"));
      other.OpenFile("OUT.KOR", 2, second);
      other.CloseAll();
    }
  }
}

// A line the system takes only in part (a disk that fills up) is taken out
// again, so the file ends with the last whole line; bytes that were there
// before the run are never cut.
TEST(ShortWrites, APartOfALineIsTakenOutAgain) {
  struct Case {
    const char* what;
    std::string before;
    FileMode mode;
    std::size_t taken;  // bytes the third write takes
    std::string after;
  };
  // Where the third line starts decides what can be cut. In the case at a mark it starts at 13,
  // the end of the file, so its one byte goes again. In the last case it starts at 8 of 13 bytes:
  // L3 covers two old x, three stay, and the length remains 13.
  const Case cases[] = {
      {"overwrite", "OLD CONTENT\r\n", FileMode::ForOutput, 3, "L1\r\nL2\r\n"},
      {"overwrite, nothing taken", "", FileMode::ForOutput, 0, "L1\r\nL2\r\n"},
      {"append at the end", "OLD\r\n", FileMode::ForAppend, 3, "OLD\r\nL1\r\nL2\r\n"},
      {"append at a mark", "OLD\r\n\x1A", FileMode::ForAppend, 1, "OLD\r\nL1\r\nL2\r\n"},
      // The third line starts inside the old bytes behind the mark: only
      // they are left, overwritten in part.
      {"append inside old bytes", "\x1A" + std::string(12, 'x'), FileMode::ForAppend, 2,
       "L1\r\nL2\r\nL3xxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fileSystem;
    fileSystem.AddFile("OUT.KOR", c.before);
    fileSystem.ShortenCall(FsCall::Write, 3, c.taken);
    TextFiles files(fileSystem);
    files.OpenFile("OUT.KOR", 2, c.mode);
    files.PutWholeLine(2, "L1\r\n");
    files.PutWholeLine(2, "L2\r\n");
    // No error number is injected here: the layer itself turns the short count into disk full.
    EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "L3\r\n"); }), err::kDiskFull);
    files.CloseAll();
    EXPECT_EQ(fileSystem.Content("OUT.KOR"), c.after);
  }
}

TEST(ShortWrites, AFailedLineWriteStopsWithItsNumberAndLeavesWholeLines) {
  MemoryFileSystem fileSystem;
  fileSystem.FailCall(FsCall::Write, 2, kInjected);
  TextFiles files(fileSystem);
  files.OpenFile("OUT.KOR", 2, FileMode::ForOutput);
  files.PutWholeLine(2, "L1\r\n");
  EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "L2\r\n"); }), kInjected);
  files.CloseAll();
  EXPECT_EQ(fileSystem.Content("OUT.KOR"), "L1\r\n");
}

TEST(FailingCalls, ReadingStopsAtAnyBlockWithItsNumber) {
  const std::string text = SurveyText();
  const CleanRead clean = ReadClean(text);
  for (std::size_t nth = 1; nth <= clean.reads; ++nth) {
    SCOPED_TRACE(nth);
    MemoryFileSystem fileSystem;
    fileSystem.AddFile("IN.TXT", text);
    fileSystem.FailCall(FsCall::Read, nth, kInjected);
    {
      TextFiles files(fileSystem);
      // The stop leaves ReadAllLines with number 1 still open, so from the second read on the
      // handle stays open until files is destroyed at the end of this block.
      EXPECT_EQ(StopNumberOf([&] { ReadAllLines(files); }), kInjected);
      // A failed first read is a failed open: nothing stays open then.
      EXPECT_EQ(fileSystem.OpenHandles(), nth == 1 ? 0u : 1u);
    }
    EXPECT_EQ(fileSystem.OpenHandles(), 0u);
  }
}

TEST(FailingCalls, AppendScanThatCannotReadStops) {
  MemoryFileSystem fileSystem;
  fileSystem.AddFile("OUT.KOR", "OLD\r\n\x1A");
  fileSystem.FailCall(FsCall::Read, 1, kInjected);
  TextFiles files(fileSystem);
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile("OUT.KOR", 2, FileMode::ForAppend); }), kInjected);
  EXPECT_EQ(fileSystem.OpenHandles(), 0u);
  EXPECT_EQ(fileSystem.Content("OUT.KOR"), "OLD\r\n\x1A");
}

TEST(FailingCalls, RefusalsAtOpenLeaveNothingOpenAndTheFileAsItWas) {
  struct Case {
    FsCall call;
    FileMode mode;
  };
  // Describe and Hold refused for output must leave OLD in the file, so the layer may empty it
  // only after both have succeeded, and the opening call itself must not empty it.
  const Case cases[] = {
      {FsCall::Open, FileMode::ForInput},      {FsCall::Open, FileMode::ForOutput},
      {FsCall::Describe, FileMode::ForInput},  {FsCall::Describe, FileMode::ForOutput},
      {FsCall::Describe, FileMode::ForAppend}, {FsCall::SetLength, FileMode::ForOutput},
      {FsCall::LookUp, FileMode::ForAppend},   {FsCall::Hold, FileMode::ForOutput},
      {FsCall::Hold, FileMode::ForAppend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(test::NameOf(c.call)) + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    MemoryFileSystem fileSystem;
    fileSystem.AddFile("OLD.KOR", "OLD\r\n");
    fileSystem.FailCall(c.call, 1, kInjected);
    TextFiles files(fileSystem);
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile("OLD.KOR", 2, c.mode); }), kInjected);
    EXPECT_EQ(fileSystem.OpenHandles(), 0u);
    EXPECT_EQ(fileSystem.Content("OLD.KOR"), "OLD\r\n");  // not emptied
    EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "x"); }), err::kBadFileNumber);
  }
}

// Writes two records, one request each.
void WriteTwoRecords(TextFiles& files) {
  files.PutWholeLine(2, "P1 1.0\r\n");
  files.PutWholeLine(2, "P2 2.0\r\n");
}

// Must stay the same as the lines WriteTwoRecords writes, in its order; the expected content is
// put together from these.
const std::string kRecords[] = {"P1 1.0\r\n", "P2 2.0\r\n"};

TEST(FailingCalls, WriteKeepsWhatTheSystemTookBeforeIt) {
  for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
    const std::string kept = mode == FileMode::ForAppend ? "OLD\r\n" : "";
    for (std::size_t nth = 1; nth <= 2; ++nth) {
      SCOPED_TRACE("write " + std::to_string(nth) + " mode " +
                   std::to_string(static_cast<int>(mode)));
      std::string expected = kept;
      for (std::size_t k = 0; k + 1 < nth; ++k) expected += kRecords[k];
      if (nth == 1 && mode == FileMode::ForAppend) expected += "\x1A";  // nothing wrote over it
      MemoryFileSystem fileSystem;
      fileSystem.AddFile("OUT.KOR", "OLD\r\n\x1A");
      TextFiles files(fileSystem);
      files.OpenFile("OUT.KOR", 2, mode);
      fileSystem.FailCall(FsCall::Write, nth, err::kDiskFull);
      EXPECT_EQ(StopNumberOf([&] { WriteTwoRecords(files); }), err::kDiskFull);
      files.CloseAll();
      EXPECT_EQ(fileSystem.Content("OUT.KOR"), expected);
      EXPECT_EQ(fileSystem.OpenHandles(), 0u);
    }
  }
}

TEST(FailingCalls, CloseAllClosesEveryFileAndReportsTheFirstRefusal) {
  struct Failure {
    FsCall call;
    std::size_t nth;
    int error;
  };
  struct Case {
    const char* label;
    std::vector<Failure> failing;
    int stop;
  };
  // Files close in reverse order of opening, so close 1 is OUT.KOR and close 2 is IN.TXT. With
  // both refused, the number of close 1 is reported, but the second file is still closed.
  const Case cases[] = {
      {"the new file's length", {{FsCall::SetLength, 1, kInjected}}, kInjected},
      {"the new file's close", {{FsCall::Close, 1, kInjected}}, kInjected},
      {"the input's close", {{FsCall::Close, 2, kInjected}}, kInjected},
      {"both closes: the most recent file first",
       {{FsCall::Close, 1, err::kDeviceIoError}, {FsCall::Close, 2, kInjected}},
       err::kDeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem fileSystem;
    fileSystem.AddFile("IN.TXT", "A\r\n");
    TextFiles files(fileSystem);
    files.OpenFile("IN.TXT", 1, FileMode::ForInput);
    files.OpenFile("OUT.KOR", 2, FileMode::ForOutput);
    files.PutWholeLine(2, "P1");
    for (const Failure& failure : c.failing) {
      fileSystem.FailCall(failure.call, failure.nth, failure.error);
    }
    EXPECT_EQ(StopNumberOf([&] { files.CloseAll(); }), c.stop);
    EXPECT_EQ(fileSystem.OpenHandles(), 0u);
    EXPECT_EQ(StopNumberOf([&] { files.AtEnd(1); }), err::kBadFileNumber);
    EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "x"); }), err::kBadFileNumber);
    EXPECT_EQ(fileSystem.Content("OUT.KOR"), "P1");
    // The refused close has already given up both numbers, so a second call finds nothing left to
    // close.
    EXPECT_NO_THROW(files.CloseAll());
  }
}

}  // namespace
}  // namespace kk
