// Writing: emptying, appending after the end-of-data mark, write requests,
// devices, and the refusal to write into the file being read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

using test::ReadWhole;
using test::StopNumberOf;

class TextFilesWriting : public ::testing::Test {
 protected:
  test::TempFolder folder;
  test::NativeFileSystem native;
  test::CountingFileSystem counting{native};
  TextFiles files{counting};
};

TEST_F(TextFilesWriting, ForOutputEmptiesAtOnceAndWritesCrLf) {
  folder.Write("out.kor", std::string(1000, 'o'));
  files.OpenFile(folder / "out.kor", 2, FileMode::ForOutput);
  EXPECT_EQ(std::filesystem::file_size(test::DiskPath(folder / "out.kor")), 0u);
  files.PutWholeLine(2, "P1\r\n");
  // Each call is with the system when it returns.
  EXPECT_EQ(ReadWhole(folder / "out.kor"), "P1\r\n");
  files.PutWholeLine(2, "a\nb");
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "out.kor"), "P1\r\na\nb");
}

TEST_F(TextFilesWriting, ForOutputCreatesAMissingFileEmpty) {
  files.OpenFile(folder / "new.kor", 2, FileMode::ForOutput);
  EXPECT_TRUE(test::Exists(folder / "new.kor"));
  EXPECT_EQ(std::filesystem::file_size(test::DiskPath(folder / "new.kor")), 0u);
}

TEST_F(TextFilesWriting, PutWholeLineHandsTheLineOverInOneRequest) {
  files.OpenFile(folder / "out.kor", 2, FileMode::ForOutput);
  // Short, empty and long lines: each one request of the text and CR LF.
  const std::string texts[] = {"0123456789",          "",
                               std::string(254, 'a'), std::string(255, 'b'),
                               std::string(300, 'w'), "after"};
  std::string expected;
  std::vector<std::size_t> sizes;
  for (const std::string& text : texts) {
    files.PutWholeLine(2, text + "\r\n");
    expected += text + "\r\n";
    sizes.push_back(text.size() + 2);
  }
  EXPECT_EQ(counting.writeSizes, sizes);
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "out.kor"), expected);
}

// Two runs on one file: the second is refused at its open, before it can empty
// the file or append at the end the first is still moving; it may read it.
TEST_F(TextFilesWriting, AFileBeingWrittenIsRefusedToASecondWriter) {
  for (const FileMode second : {FileMode::ForOutput, FileMode::ForAppend}) {
    SCOPED_TRACE(static_cast<int>(second));
    folder.Write("out.kor", "OLD\r\n");
    files.OpenFile(folder / "out.kor", 2, FileMode::ForAppend);
    files.PutWholeLine(2, "R1\r\n");
    TextFiles other{native};
    EXPECT_EQ(StopNumberOf([&] { other.OpenFile(folder / "out.kor", 2, second); }),
              err::kPermissionDenied);
    other.OpenFile(folder / "out.kor", 1, FileMode::ForInput);
    EXPECT_EQ(other.ReadLine(1), "OLD");
    other.CloseAll();
    files.PutWholeLine(2, "R2\r\n");
    files.CloseAll();
    EXPECT_EQ(ReadWhole(folder / "out.kor"), "OLD\r\nR1\r\nR2\r\n");
    other.OpenFile(folder / "out.kor", 2, second);  // free again after the close
    other.CloseAll();
  }
}

TEST_F(TextFilesWriting, EmptyTextLeavesTheFileAsItWas) {
  folder.Write("app.kor", "OLD\x1A");
  files.OpenFile(folder / "app.kor", 2, FileMode::ForAppend);
  files.PutWholeLine(2, "");
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "app.kor"), "OLD\x1A");
}

TEST_F(TextFilesWriting, ForAppendScanTable) {
  auto withMarkAt = [](std::size_t length, std::size_t mark) {
    std::string bytes(length, 'b');
    bytes[mark] = '\x1A';
    return bytes;
  };
  struct Case {
    const char* label;
    std::string before;
    std::string after;  // once "NEW" has been appended
  };
  const std::string thousand(1000, 'b');
  const Case cases[] = {
      {"mark at the end is overwritten", "A\r\n\x1A", "A\r\nNEW"},
      {"no mark: after the last byte", "A\r\n", "A\r\nNEW"},
      {"mark before the last 256 bytes is not seen", withMarkAt(1000, 500),
       withMarkAt(1000, 500) + "\r\nNEW"},
      {"mark just before the scan start is not seen", withMarkAt(1000, 743),
       withMarkAt(1000, 743) + "\r\nNEW"},
      {"mark at the scan start is found", withMarkAt(1000, 744),
       thousand.substr(0, 744) + "\r\nNEW" + thousand.substr(749)},
      {"bytes behind the mark stay", withMarkAt(1000, 990),
       thousand.substr(0, 990) + "\r\nNEW" + thousand.substr(995)},
      {"first mark of a short file wins", "\x1Ax\x1A", "NEW"},
      {"empty file", "", "NEW"},
      {"a last line without its end is ended first", "A\r\nB", "A\r\nB\r\nNEW"},
      {"a mark behind a line without its end", "A\r\nB\x1A", "A\r\nB\r\nNEW"},
      {"a lone CR gets its LF", "A\r", "A\r\nNEW"},
      {"a mark behind a lone CR", "A\r\x1A", "A\r\nNEW"},
      {"a lone LF ends the last line", "A\n", "A\nNEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    folder.Write("app.kor", c.before);
    files.OpenFile(folder / "app.kor", 2, FileMode::ForAppend);
    files.PutWholeLine(2, "NEW");
    files.CloseAll();
    EXPECT_EQ(ReadWhole(folder / "app.kor"), c.after);
  }
}

TEST_F(TextFilesWriting, ForAppendCreatesAMissingFile) {
  files.OpenFile(folder / "fresh.asc", 2, FileMode::ForAppend);
  files.PutWholeLine(2, "X\r\n");
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "fresh.asc"), "X\r\n");
}

TEST_F(TextFilesWriting, NullDeviceTakesEverything) {
  files.OpenFile(test::kNullDevice, 2, FileMode::ForOutput);
  files.PutWholeLine(2, "P1 1.000 2.000\r\n");
  EXPECT_NO_THROW(files.CloseAll());
}

// A new file is made new: a file or a link of that name that is there by
// now is another writer's, refused with 58 and left as it was; the null
// device takes the records as ever.
TEST_F(TextFilesWriting, ForNewMakesTheFileAndRefusesOneThatIsThereByNow) {
  files.OpenFile(folder / "new.kor", 2, FileMode::ForNew);
  files.PutWholeLine(2, "P1\r\n");
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "new.kor"), "P1\r\n");

  folder.Write("taken.kor", "OTHER\r\n");
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile(folder / "taken.kor", 2, FileMode::ForNew); }), 58);
  EXPECT_EQ(ReadWhole(folder / "taken.kor"), "OTHER\r\n");
  if (!test::kOnWindows && folder.MakeLink("taken.kor", "link.kor")) {
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile(folder / "link.kor", 2, FileMode::ForNew); }), 58);
    EXPECT_EQ(ReadWhole(folder / "taken.kor"), "OTHER\r\n");
  }
  files.OpenFile(test::kNullDevice, 2, FileMode::ForNew);
  files.PutWholeLine(2, "P1\r\n");
  EXPECT_NO_THROW(files.CloseAll());
}

// Only a file that the open made, still empty and still under its name, is
// taken away again.
TEST_F(TextFilesWriting, RemoveIfMadeEmptyTakesAwayOnlyAnEmptyFileItMade) {
  files.OpenFile(folder / "empty.kor", 2, FileMode::ForNew);
  files.CloseAll();
  EXPECT_TRUE(files.RemoveIfMadeEmpty(2));
  EXPECT_FALSE(test::Exists(folder / "empty.kor"));
  EXPECT_FALSE(files.RemoveIfMadeEmpty(2)) << "once only";

  files.OpenFile(folder / "full.kor", 2, FileMode::ForNew);
  files.PutWholeLine(2, "P1\r\n");
  files.CloseAll();
  EXPECT_FALSE(files.RemoveIfMadeEmpty(2));
  EXPECT_EQ(ReadWhole(folder / "full.kor"), "P1\r\n");

  folder.Write("old.kor", "");
  files.OpenFile(folder / "old.kor", 2, FileMode::ForOutput);
  files.CloseAll();
  EXPECT_FALSE(files.RemoveIfMadeEmpty(2)) << "not made by the open";
  EXPECT_TRUE(test::Exists(folder / "old.kor"));

  files.OpenFile(folder / "swapped.kor", 2, FileMode::ForNew);
  files.CloseAll();
  folder.Write("other.kor", "");  // made while the first is there: another identity
  std::filesystem::rename(test::DiskPath(folder / "other.kor"),
                          test::DiskPath(folder / "swapped.kor"));
  EXPECT_FALSE(files.RemoveIfMadeEmpty(2)) << "another file under the name by now";
  EXPECT_TRUE(test::Exists(folder / "swapped.kor"));
}

TEST_F(TextFilesWriting, FullDeviceIsDiskFull) {
  if (test::kOnWindows) GTEST_SKIP() << "Windows has no device that is always full";
  if (!test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  files.OpenFile("/dev/full", 2, FileMode::ForOutput);
  EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "P1\r\n"); }), err::kDiskFull);
}

// Opens the input, then `spelling` as the new file in either mode: each is
// refused before anything is emptied.
void ExpectRefusedAsTheNewFile(TextFiles& files, const std::string& input,
                               const std::string& spelling) {
  SCOPED_TRACE(spelling);
  const std::string before = ReadWhole(input);
  for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
    files.OpenFile(input, 1, FileMode::ForInput);
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile(spelling, 2, mode); }), err::kPathFileAccessError);
    // Nothing was emptied, and number 2 stayed free.
    EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "x"); }), err::kBadFileNumber);
    files.CloseAll();
    EXPECT_EQ(ReadWhole(input), before);
  }
}

TEST_F(TextFilesWriting, InputNamedAgainAsTheNewFileIsRefused) {
  folder.Write("punkte.txt", "P1 1 2\r\n");
  folder.MakeFolder("sub");
  std::filesystem::create_hard_link(test::DiskPath(folder / "punkte.txt"),
                                    test::DiskPath(folder / "sub/hard.txt"));
  const std::string spellings[] = {
      folder / "punkte.txt",        folder / "./punkte.txt",
      folder / "sub/../punkte.txt", folder / "sub/hard.txt",
      folder / "PUNKTE.TXT",  // the case variant resolves to the same file
  };
  for (const std::string& spelling : spellings) {
    ExpectRefusedAsTheNewFile(files, folder / "punkte.txt", spelling);
  }
}

TEST_F(TextFilesWriting, InputNamedAgainThroughASymbolicLinkIsRefused) {
  folder.Write("punkte.txt", "P1 1 2\r\n");
  folder.MakeFolder("sub");
  if (!folder.MakeLink(folder / "punkte.txt", "sub/link.txt")) {
    GTEST_SKIP() << "no symbolic link can be made here";
  }
  ExpectRefusedAsTheNewFile(files, folder / "punkte.txt", folder / "sub/link.txt");
}

TEST_F(TextFilesWriting, InterruptEndsWritingBeforeTheBytes) {
  files.OpenFile(folder / "out.kor", 2, FileMode::ForOutput);
  PendingSignal() = 15;
  EXPECT_THROW(files.PutWholeLine(2, "late"), Interrupted);
  PendingSignal() = 0;
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "out.kor"), "");
}

TEST_F(TextFilesWriting, CloseAllFreesTheNumbersAndSetsTheLength) {
  folder.Write("out.kor", "stale content");
  files.OpenFile(folder / "out.kor", 2, FileMode::ForOutput);
  files.PutWholeLine(2, "ab");
  // Another writer appends behind our back; the file still ends where we did.
  {
    std::ofstream other(test::DiskPath(folder / "out.kor"), std::ios::binary | std::ios::app);
    other << "tail" << std::flush;
    // Windows keeps every other writer off a file being written; a POSIX
    // writer that does not ask for the lock gets through.
    ASSERT_EQ(other.good(), !test::kOnWindows);
  }
  files.CloseAll();
  EXPECT_EQ(ReadWhole(folder / "out.kor"), "ab");
  EXPECT_EQ(StopNumberOf([&] { files.PutWholeLine(2, "x"); }), err::kBadFileNumber);
  EXPECT_NO_THROW(files.CloseAll());                          // nothing open: nothing to do
  files.OpenFile(folder / "out.kor", 2, FileMode::ForInput);  // the number is free again
}

}  // namespace
}  // namespace kk
