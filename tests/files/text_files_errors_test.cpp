// The error numbers the file layer stops the run with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "files/text_files.h"
#include "support/native_file_system.h"
#include "support/stop_number.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using test::StopNumberOf;

// Each test gets a temporary folder of its own with the one-line in.txt, an empty out.kor and the
// folder sub, reached through the real file system. The member order matters: members are
// destroyed in reverse, so files goes before the file system it works on and before the folder
// that holds its open files.
class TextFilesErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("in.txt", "A\r\n");
    folder.Write("out.kor", "");
    folder.MakeFolder("sub");
  }
  test::TempFolder folder;
  test::NativeFileSystem fileSystem;
  TextFiles files{fileSystem};
};

TEST_F(TextFilesErrors, CallsOnNumbersThatAreNotOpen) {
  // Kept as a list because the same calls run twice: before any open, and after numbers 1 and 2
  // have been opened and closed.
  const std::function<void()> calls[] = {
      [&] { files.ReadLine(1); },
      [&] { files.AtEnd(1); },
      [&] { files.PutWholeLine(2, "x\r\n"); },
  };
  for (const auto& call : calls) EXPECT_EQ(StopNumberOf(call), err::kBadFileNumber);
  // After CloseAll the numbers are closed again.
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  files.OpenFile(folder / "out.kor", 2, FileMode::ForOutput);
  files.CloseAll();
  for (const auto& call : calls) EXPECT_EQ(StopNumberOf(call), err::kBadFileNumber);
}

TEST_F(TextFilesErrors, CallsOfTheWrongDirection) {
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  files.OpenFile(folder / "out.kor", 2, FileMode::ForOutput);
  files.OpenFile(folder / "app.kor", 3, FileMode::ForAppend);
  const std::function<void()> calls[] = {
      [&] { files.ReadLine(2); },
      [&] { files.ReadLine(3); },
      [&] { files.AtEnd(2); },
      [&] { files.AtEnd(3); },
      [&] { files.PutWholeLine(1, "x\r\n"); },
  };
  for (const auto& call : calls) EXPECT_EQ(StopNumberOf(call), err::kBadFileMode);
}

TEST_F(TextFilesErrors, NumberOpenTwice) {
  files.OpenFile(folder / "in.txt", 1, FileMode::ForInput);
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile(folder / "out.kor", 1, FileMode::ForOutput); }),
            err::kFileAlreadyOpen);
  EXPECT_EQ(files.ReadLine(1), "A");  // the first file is untouched
}

TEST_F(TextFilesErrors, RefusedOpens) {
  // This file gives the pattern a?.txt a match: an open that expanded wildcards would find it
  // instead of stopping.
  folder.Write("a1.txt", "matches a?.txt");
  struct Case {
    std::string name;
    FileMode mode;
    int stop;
  };
  // A missing last part is file not found; a missing folder on the way, or a file used as one
  // (in.txt/x), is path not found. A name that is itself a folder is an access error in each of
  // the three modes.
  const Case cases[] = {
      {"", FileMode::ForInput, err::kBadFileName},
      {folder / "a?.txt", FileMode::ForInput, err::kBadFileName},
      {folder / "*", FileMode::ForOutput, err::kBadFileName},
      {folder / "missing.txt", FileMode::ForInput, err::kFileNotFound},
      {folder / "nofolder/in.txt", FileMode::ForInput, err::kPathNotFound},
      {folder / "nofolder/out.kor", FileMode::ForOutput, err::kPathNotFound},
      {folder / "in.txt/x", FileMode::ForInput, err::kPathNotFound},
      {folder / "sub", FileMode::ForInput, err::kPathFileAccessError},
      {folder / "sub", FileMode::ForOutput, err::kPathFileAccessError},
      {folder / "sub/", FileMode::ForAppend, err::kPathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile(c.name, 1, c.mode); }), c.stop);
    // A failed open leaves no entry behind: the number is free.
    EXPECT_EQ(StopNumberOf([&] { files.AtEnd(1); }), err::kBadFileNumber);
  }
  EXPECT_EQ(test::ReadWhole(folder / "a1.txt"), "matches a?.txt");
}

TEST_F(TextFilesErrors, NameIsCutAfter255Bytes) {
  // The limit counts the whole path, not just its last part: with 40 bytes up to the last
  // separator, 215 of the 300 n remain.
  const std::string longName = folder / std::string(300, 'n');
  files.OpenFile(longName, 2, FileMode::ForOutput);
  EXPECT_TRUE(test::Exists(longName.substr(0, 255)));
}

TEST_F(TextFilesErrors, ReadOnlyFileForWriting) {
  namespace fs = std::filesystem;
  folder.Write("ro.kor", "keep");
  const fs::path readOnly = test::DiskPath(folder / "ro.kor");
  fs::permissions(readOnly,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Put back, so that the folder can be removed on any system.
  struct Writable {
    const fs::path& path;
    // Runs on the skip below and after a failed check too; the reference stays good because
    // readOnly is declared before restore.
    ~Writable() { fs::permissions(path, fs::perms::owner_write, fs::perm_options::add); }
  } restore{readOnly};
  // Permission bits do not bind every user, so a trial open decides whether the test can run. It
  // opens for append, which leaves the content as it is.
  if (std::ofstream(readOnly, std::ios::binary | std::ios::app).is_open()) {
    GTEST_SKIP() << "this user may write a read-only file (root, or Wine run as root)";
  }
  for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile(folder / "ro.kor", 2, mode); }),
              err::kPathFileAccessError);
  }
  EXPECT_EQ(test::ReadWhole(folder / "ro.kor"), "keep");
}

TEST_F(TextFilesErrors, ListNextBeforeAnyListFirst) {
  EXPECT_EQ(StopNumberOf([&] { files.ListNext(); }), err::kIllegalFunctionCall);
  files.ListFirst(folder / "*.*");
  EXPECT_EQ(StopNumberOf([&] { files.ListNext(); }), 0);
}

TEST_F(TextFilesErrors, StopCarriesTheCallersLine) {
  int position = 0;
  // The call that stops must stay exactly two lines below this one, so nothing may be put between
  // them. Without a stop, position stays 0 and the comparison fails.
  const int line = __LINE__ + 2;
  try {
    files.ReadLine(7);
  } catch (const RuntimeStop& stop) {
    position = stop.Position();
  }
  EXPECT_EQ(position, line);
}

}  // namespace
}  // namespace kk
