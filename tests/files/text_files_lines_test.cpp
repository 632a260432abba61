// Reading: line ends, the end-of-data mark, block boundaries and line length.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "files/text_files.h"
#include "support/counting_file_system.h"
#include "support/native_file_system.h"
#include "support/stop_number.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using test::StopNumberOf;

// One row of the table: `lines` is what reading `bytes` must give, in order and without line ends.
struct ReadCase {
  const char* label;
  // A std::string made from a plain literal stops at the first NUL, so the row with a NUL passes
  // its length of 6 explicitly.
  std::string bytes;
  std::vector<std::string> lines;
};

// Reads the file the way every reader in the program does: AtEnd, ReadLine.
std::vector<std::string> ReadAllLines(TextFiles& files, const std::string& path) {
  // Number 1 stays open on return, so the caller can go on to test AtEnd and ReadLine behind the
  // last line.
  files.OpenFile(path, 1, FileMode::ForInput);
  std::vector<std::string> lines;
  while (!files.AtEnd(1)) lines.push_back(files.ReadLine(1));
  return lines;
}

TEST(TextFilesReading, LineRulesTable) {
  // With 127 bytes in front, the next byte is number 128, the last of the first block, and the one
  // after it opens the second block. The rows with substr(1) have 126 bytes in front: LF, CR and
  // LF then fall on bytes 127, 128 and 129, which puts the block edge inside the CR LF pair.
  const std::string x127(127, 'x');
  // Some literals are split after \x1A because a hex escape takes in every hex digit that follows:
  // unsplit, the B behind it would become part of the number.
  const ReadCase cases[] = {
      {"CR LF after each line", "A\r\nB\r\n", {"A", "B"}},
      {"no line end after the last line", "A\r\nB", {"A", "B"}},
      {"lone CR ends a line", "A\rB", {"A", "B"}},
      {"CR CR LF gives an empty line", "A\r\r\nB", {"A", "", "B"}},
      {"lone LF ends a line", "A\nB\n", {"A", "B"}},
      {"LF LF gives an empty line", "A\n\nB", {"A", "", "B"}},
      {"LF CR is two line ends", "A\n\rB", {"A", "", "B"}},
      {"mixed ends", "A\r\nB\nC\rD\n\r\nE", {"A", "B", "C", "D", "", "E"}},
      {"LF before 0x1A",
       "A\n\x1A"
       "B\n",
       {"A"}},
      {"0x1A right after a CR is not taken for an LF",
       "A\r\x1A"
       "B",
       {"A"}},
      {"0x1A after a line end hides the rest", "A\r\n\x1AXYZ\r\n", {"A"}},
      {"0x1A inside a line ends it and the data",
       "AB\x1A"
       "C\r\nD",
       {"AB"}},
      {"empty file", "", {}},
      {"file that begins with 0x1A",
       "\x1A"
       "ABC\r\n",
       {}},
      {"NUL and tab are ordinary bytes", std::string("A\0\tB\r\n", 6), {std::string("A\0\tB", 4)}},
      {"CR as byte 128, LF as byte 129", x127 + "\r\nB", {x127, "B"}},
      {"CR as byte 128, no LF behind it", x127 + "\rB", {x127, "B"}},
      {"LF as byte 128", x127 + "\nB", {x127, "B"}},
      {"LF as byte 128, CR as byte 129", x127 + "\n\rB", {x127, "", "B"}},
      {"LF CR LF across the block edge", x127.substr(1) + "\n\r\nB", {x127.substr(1), "", "B"}},
      {"CR LF ends the file at the block end", x127.substr(1) + "\r\n", {x127.substr(1)}},
      {"blank lines only", "\r\n\r\n", {"", ""}},
      {"300-byte line spans three blocks",
       std::string(300, 'p') + "\r\nq",
       {std::string(300, 'p'), "q"}},
  };
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    folder.Write("in.txt", c.bytes);
    // A new reader for each case, so no buffered block and no open number carries over from the
    // case before.
    TextFiles files(fileSystem);
    EXPECT_EQ(ReadAllLines(files, folder / "in.txt"), c.lines);
    // At the end AtEnd stays true, and a further ReadLine is past the end.
    EXPECT_TRUE(files.AtEnd(1));
    // An extra read must stop with an error number instead of handing out an empty line, which
    // would look like a real blank one.
    EXPECT_EQ(StopNumberOf([&] { files.ReadLine(1); }), err::kInputPastEnd);
    EXPECT_TRUE(files.AtEnd(1));
    files.CloseAll();
  }
}

// The line rules as a plain walk over the bytes: the reference for files
// of random lines, whose stops fall anywhere in and across the 128-byte
// blocks, also where a short last block leaves the bytes of the one before
// it in the buffer.
std::vector<std::string> SplitByTheRules(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // A line is started only if a byte other than the mark is there. So empty data gives no line,
  // and a line end at the very end adds no empty one: "A\r\n" gives just "A".
  while (at < bytes.size() && bytes[at] != '\x1A') {
    std::string line;
    // The mark stops the line but is not stepped over, so "AB\x1A" still yields "AB" and then ends
    // the outer loop too.
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n' && bytes[at] != '\x1A') {
      line += bytes[at++];
    }
    if (at < bytes.size() && bytes[at] == '\r') {
      ++at;
      // CR takes an LF behind it, but LF never takes a CR: in "A\n\rB" the LF ends "A" and the CR
      // ends an empty line.
      if (at < bytes.size() && bytes[at] == '\n') ++at;
    } else if (at < bytes.size() && bytes[at] == '\n') {
      ++at;
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(TextFilesReading, RandomFilesFollowTheLineRules) {
  // The fixed seed gives the same files on each run, so a failing round number can be reproduced.
  std::mt19937 random(128);
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  for (int i = 0; i < 2'000; ++i) {
    std::string bytes;
    // 0 to 399 bytes, so from no block at all up to four, the fourth always short.
    const auto length = random() % 400;
    // At 2 each byte is a CR or an LF; at 101 line ends are rare and lines often cross a block
    // edge.
    const auto stopEvery = 2 + random() % 100;
    while (bytes.size() < length) {
      const auto pick = random() % stopEvery;
      // The mark is kept rarer than line ends, one in eight of the picks of 2, because it hides
      // everything behind it.
      bytes += pick == 0                          ? '\r'
               : pick == 1                        ? '\n'
               : (pick == 2 && random() % 8 == 0) ? '\x1A'
                                                  : 'a';
    }
    folder.Write("in.txt", bytes);
    TextFiles files(fileSystem);
    ASSERT_EQ(ReadAllLines(files, folder / "in.txt"), SplitByTheRules(bytes)) << i;
  }
}

TEST(TextFilesReading, AtEndConsumesNothing) {
  test::TempFolder folder;
  folder.Write("in.txt", "A\r\nB\r\n");
  test::NativeFileSystem fileSystem;
  TextFiles files(fileSystem);
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  EXPECT_FALSE(files.AtEnd(1));
  // Asked twice before the first read: if AtEnd used up a byte, the "A" below would be damaged or
  // lost.
  EXPECT_FALSE(files.AtEnd(1));
  EXPECT_EQ(files.ReadLine(1), "A");
  EXPECT_FALSE(files.AtEnd(1));
  EXPECT_EQ(files.ReadLine(1), "B");
  EXPECT_TRUE(files.AtEnd(1));
}

TEST(TextFilesReading, LineLengthLimit) {
  struct Case {
    std::size_t length;
    const char* lineEnd;
    int stop;
  };
  // 32750 is the longest line accepted, and the line end does not count towards it: with CR LF
  // 32752 bytes are taken. A stop of 0 means the call returns normally.
  const Case cases[] = {
      {32750, "\r\n", 0},
      {32751, "\r\n", err::kStringTooLong},
      {40000, "\r\n", err::kStringTooLong},
      {32750, "\n", 0},
      {32751, "\n", err::kStringTooLong},
      {32750, "\r", 0},
  };
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.lineEnd[0] == '\n' ? " LF" : " CR"));
    folder.Write("long.txt", std::string(c.length, 'z') + c.lineEnd + "next" + c.lineEnd);
    TextFiles files(fileSystem);
    files.OpenFile(folder / "long.txt", 1, FileMode::ForInput);
    std::string line;
    EXPECT_EQ(StopNumberOf([&] { line = files.ReadLine(1); }), c.stop);
    if (c.stop == 0) {
      EXPECT_EQ(line.size(), c.length);
      EXPECT_EQ(files.ReadLine(1), "next");  // the line end was taken, and only it
    }
  }
}

// Lines within one block, across blocks, with a CR as a block's last byte,
// longer than a block, and before the end mark; the spare string's old
// content never shows.
TEST(TextFilesReading, ReadLineIntoGivesEveryLineWhereverItLies) {
  std::string content = "LONGER LINE\r\nab\n\r\n";
  const std::string crAtBlockEnd(127 - content.size(), 'x');  // its CR is byte 127
  content += crAtBlockEnd + "\r\nnext block\r\n";
  content += std::string(300, 'y') + "\r" + std::string(125, 'z') + "\n\x1A" + "after";
  const std::string expected[] = {"LONGER LINE",        "ab",         "",
                                  crAtBlockEnd,         "next block", std::string(300, 'y'),
                                  std::string(125, 'z')};
  test::TempFolder folder;
  folder.Write("in.txt", content);
  test::NativeFileSystem fileSystem;
  TextFiles files(fileSystem);
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  std::string spare = "left over";
  for (const std::string& line : expected) {
    ASSERT_FALSE(files.AtEnd(1));
    EXPECT_EQ(files.ReadLineInto(1, spare), line);
  }
  EXPECT_TRUE(files.AtEnd(1));
  EXPECT_EQ(StopNumberOf([&] { static_cast<void>(files.ReadLineInto(1, spare)); }),
            err::kInputPastEnd);
}

TEST(TextFilesReading, OneReadRequestPerBlock) {
  // 1,000 bytes are eight blocks, the last one short; its rest is asked for
  // once more, and that empty read tells the end. AtEnd between the lines
  // adds no request.
  std::string content;
  while (content.size() < 990) content += "P123 4512345.678 5412345.670\r\n";
  // 33 lines of 30 bytes make 990, and ten x form a last line without a line end. Seven full
  // blocks are 896 bytes, which leaves 104 for the eighth.
  content.resize(1000, 'x');
  test::TempFolder folder;
  folder.Write("in.txt", content);
  test::NativeFileSystem native;
  test::CountingFileSystem counting(native);
  TextFiles files(counting);
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  while (!files.AtEnd(1)) files.ReadLine(1);
  // These are the sizes asked for, not received: the eighth request is for 128 though 104 bytes
  // come, and the ninth asks for the missing 24.
  std::vector<std::size_t> sizes(8, 128);
  sizes.push_back(24);
  EXPECT_EQ(counting.readSizes, sizes);
}

TEST(TextFilesReading, InterruptEndsReadingAtOnce) {
  test::TempFolder folder;
  folder.Write("in.txt", "A\r\nB\r\n");
  test::NativeFileSystem fileSystem;
  TextFiles files(fileSystem);
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  PendingSignal() = 2;
  bool interrupted = false;
  // Caught by hand instead of with EXPECT_THROW, to check the signal number it carries as well.
  try {
    files.ReadLine(1);
  } catch (const Interrupted& signal) {
    interrupted = signal.signal == 2;
  }
  // Must be cleared before the next ReadLine, which would otherwise be interrupted as well.
  PendingSignal() = 0;
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(files.ReadLine(1), "A");  // nothing was consumed
}

}  // namespace
}  // namespace kk
