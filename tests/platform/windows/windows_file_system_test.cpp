// The file layer on the Windows file system: offsets, identity, the error
// numbers of real refusals, device names and the listing.

#include "platform/windows/windows_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "base/runtime_stop.h"
#include "files/text_files.h"
#include "platform/windows/windows_api.h"
#include "support/stop_number.h"

namespace kk {
namespace {

namespace fs = std::filesystem;
using test::StopNumberOf;

// A fresh folder that is the working folder while the test runs.
class WindowsFiles : public ::testing::Test {
 protected:
  // The folder to return to is read before the switch. Afterwards the bare names the tests hand to
  // the file layer resolve inside the fresh folder, which keeps the device and listing tests away
  // from unrelated files. The clock count in the name keeps runs apart.
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = fs::temp_directory_path() / ("kk-" + std::to_string(stamp));
    fs::create_directory(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  // The order matters: Windows does not remove a folder that is still a process's working folder,
  // and open files can block their own deletion. So files are closed first, then the working
  // folder is left, then the tree goes.
  void TearDown() override {
    files.CloseAll();
    fs::current_path(previous_);
    // With an error code passed in, a failed removal is dropped instead of thrown out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Binary mode keeps "\r\n" as the two bytes given. The standard stream is used instead of the
  // file layer, so the set-up does not depend on the code under test.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Returns the raw bytes on disk; a file that cannot be opened gives an empty string.
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Counts folders and hidden files too, but not "." and "..", which the iterator skips. Zero
  // therefore proves that a test left nothing in the folder.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  std::wstring Wide(const std::string& name) const { return (folder_ / name).wstring(); }
  const fs::path& Folder() const { return folder_; }

  WindowsFileSystem system;
  // Built from the system above, so it must stay declared after it; members are destroyed in
  // reverse order.
  TextFiles files{system};

 private:
  fs::path folder_;
  fs::path previous_;
};

// Past MAX_PATH the system is given the full path in its extended form,
// with "\" for every "/" typed; a short name goes as typed.
TEST_F(WindowsFiles, ALongPathGoesToTheFileApiExtendedAndOpens) {
  // Five parts of 55 letters and four separators make 279 characters, past the 260 of MAX_PATH
  // before the working folder is even added.
  std::string deep;
  for (char letter : {'A', 'B', 'C', 'D', 'E'}) {
    deep += (deep.empty() ? "" : "/") + std::string(55, letter);
  }
  // Made through the extended form itself, which needs a full path with "\".
  fs::path made = L"\\\\?\\" + Folder().wstring();
  // A step of 56 is one part plus its separator, so the parts start at 0, 56, 112, 168 and 224.
  // Each level needs its own call, because CreateDirectoryW makes only the last folder of a path.
  for (std::size_t at = 0; at < deep.size(); at += 56) {
    made /= deep.substr(at, 55);
    ASSERT_TRUE(CreateDirectoryW(made.wstring().c_str(), nullptr)) << GetLastError();
  }
  const std::string name = deep + "/IN.TXT";
  const std::wstring api = FileApiPath(name);
  // A search from the back limited to position 0 is a test for the prefix.
  EXPECT_EQ(api.rfind(L"\\\\?\\", 0), 0u);
  // The typed name has 279 + 7 = 286 characters and the prefix adds 4, so more than 300 is reached
  // only if the working folder was put in front.
  EXPECT_GT(api.size(), 300u);
  // The extended form is passed on without the usual path clean-up, so a "/" left in it would not
  // act as a separator.
  EXPECT_EQ(api.find(L'/'), std::wstring::npos);
  EXPECT_EQ(api.substr(api.size() - 7), L"\\IN.TXT");

  const OpenResult created = system.Open(name, OpenIntent::WriteOrCreate);
  ASSERT_GE(created.handle, 0) << created.error;
  EXPECT_EQ(system.WriteAt(created.handle, "1001\r\n", 6, 0).count, 6u);
  EXPECT_EQ(system.Close(created.handle), 0);
  EXPECT_EQ(system.LookUp(name).kind, FileKind::Regular);
  std::vector<std::string> names;
  EXPECT_EQ(system.ListFolder(deep + "/", names).error, 0);
  EXPECT_NE(std::find(names.begin(), names.end(), "IN.TXT"), names.end());

  EXPECT_EQ(FileApiPath("IN.TXT"), L"IN.TXT");
  EXPECT_EQ(FileApiPath("sub/IN.TXT"), L"sub/IN.TXT");
}

TEST_F(WindowsFiles, ReadsAndWritesAtTheOffsetsAsked) {
  const OpenResult opened = system.Open("DATA.BIN", OpenIntent::ReadWriteOrCreate);
  ASSERT_EQ(opened.error, 0);
  // The bytes go from "abcdef" to "abXYef", and the "Z" at offset 10 then makes the length 11.
  // Four bytes from offset 1 are "bXYe", and cutting to 3 leaves "abX".
  EXPECT_EQ(system.WriteAt(opened.handle, "abcdef", 6, 0).count, 6u);
  EXPECT_EQ(system.WriteAt(opened.handle, "XY", 2, 2).count, 2u);
  EXPECT_EQ(system.WriteAt(opened.handle, "Z", 1, 10).count, 1u);  // behind the end
  char buffer[16] = {};
  const TransferResult read = system.ReadAt(opened.handle, buffer, 4, 1);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(std::string(buffer, read.count), "bXYe");
  // Offset 11 is exactly the end: the answer is a count of zero without an error, so callers must
  // tell the end of a file by the count.
  const TransferResult atEnd = system.ReadAt(opened.handle, buffer, sizeof buffer, 11);
  EXPECT_EQ(atEnd.error, 0);
  EXPECT_EQ(atEnd.count, 0u);
  EXPECT_EQ(system.Describe(opened.handle).length, 11u);
  EXPECT_EQ(system.SetLength(opened.handle, 3), 0);
  const FileFacts facts = system.Describe(opened.handle);
  EXPECT_EQ(facts.kind, FileKind::Regular);
  EXPECT_EQ(facts.length, 3u);
  EXPECT_EQ(system.Close(opened.handle), 0);
  EXPECT_EQ(Read("DATA.BIN"), "abX");
}

TEST_F(WindowsFiles, OpeningForWritingEmptiesNothingByItself) {
  Write("OLD.KOR", "keep me");
  const OpenResult opened = system.Open("OLD.KOR", OpenIntent::WriteOrCreate);
  ASSERT_EQ(opened.error, 0);
  // Seven is the length of "keep me". Emptying an existing file has to be a separate step after
  // the open, which leaves room to check first what was opened.
  EXPECT_EQ(system.Describe(opened.handle).length, 7u);
  system.Close(opened.handle);
  EXPECT_EQ(Read("OLD.KOR"), "keep me");
}

// However the input is named again as the new file, it is the same file, and
// nothing of it is emptied.
TEST_F(WindowsFiles, InputNamedAgainAsTheNewFileIsRefusedUntouched) {
  Write("IN.TXT", "1 2 3\r\n");
  // A hard link is a second name for the same file with no text in common to compare, so only the
  // identity of the opened file can give it away.
  ASSERT_TRUE(CreateHardLinkW(Wide("LINK.TXT").c_str(), Wide("IN.TXT").c_str(), nullptr));
  const std::string full = (fs::current_path() / "IN.TXT").string();
  for (const std::string& name :
       std::vector<std::string>{"IN.TXT", "in.txt", ".\\IN.TXT", "./In.Txt", "LINK.TXT", full}) {
    for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
      // Opened anew each round, since the CloseAll below also frees number 1.
      files.OpenFile("IN.TXT", 1, FileMode::ForInput);
      EXPECT_EQ(StopNumberOf([&] { files.OpenFile(name, 2, mode); }), err::kPathFileAccessError)
          << name;
      files.CloseAll();
      EXPECT_EQ(Read("IN.TXT"), "1 2 3\r\n") << name;
    }
  }
  Write("OTHER.TXT", "x");
  files.OpenFile("IN.TXT", 1, FileMode::ForInput);
  // The counterpart: a different file opens while the input is held, and 0 means that no stop was
  // raised.
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile("OTHER.TXT", 2, FileMode::ForOutput); }), 0);
}

// The direct look-up: nothing there is an answer, never a failure.
TEST_F(WindowsFiles, LookUpTellsWhatANameIs) {
  Write("IN.TXT", "x");
  fs::create_directory("SUB");
  // Checks on every look-up that the error stays 0, so that a name which cannot exist is told by
  // its kind alone.
  const auto kind = [&](const std::string& path) {
    const LookUpResult found = system.LookUp(path);
    EXPECT_EQ(found.error, 0) << path;
    return found.kind;
  };
  EXPECT_EQ(kind("IN.TXT"), FileKind::Regular);
  EXPECT_EQ(kind("in.txt"), FileKind::Regular);
  EXPECT_EQ(kind("SUB"), FileKind::Folder);
  EXPECT_EQ(kind("NUL"), FileKind::Other);
  EXPECT_EQ(kind("nul.kor"), FileKind::Other);
  EXPECT_EQ(kind("NOSUCH.TXT"), FileKind::Missing);
  EXPECT_EQ(kind("NOSUCH\\IN.TXT"), FileKind::Missing);
  EXPECT_EQ(kind("IN.TXT\\X.TXT"), FileKind::Missing);  // a file as a folder part
  EXPECT_EQ(kind("A<B.TXT"), FileKind::Missing);        // no file can have that name
  std::vector<std::string> names;
  EXPECT_TRUE(system.ListFolder("NOSUCH\\", names).missing);
  EXPECT_TRUE(system.ListFolder("IN.TXT\\", names).missing);
  const ListResult here = system.ListFolder(".", names);
  EXPECT_FALSE(here.missing);
  EXPECT_EQ(here.error, 0);
}

TEST_F(WindowsFiles, LinkToNothingIsADanglingLink) {
  CreateSymbolicLinkW(Wide("LINK.KOR").c_str(), Wide("GONE.KOR").c_str(),
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  // The attributes of a link are its own, not its target's, so the reparse flag shows whether the
  // link was made even though its target does not exist.
  const DWORD attributes = GetFileAttributesW(Wide("LINK.KOR").c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "no symbolic link could be made here (Wine, or no right to make one)";
  }
  EXPECT_EQ(system.LookUp("LINK.KOR").kind, FileKind::DanglingLink);
  // The link itself is unchanged; creating its target is enough to turn the answer, because the
  // look-up follows the link.
  Write("GONE.KOR", "x");
  EXPECT_EQ(system.LookUp("LINK.KOR").kind, FileKind::Regular);
}

struct RefusalCase {
  const char* name;
  FileMode mode;
  int errorNumber;
};

// GoogleTest finds this by argument type and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class WindowsRefusals : public WindowsFiles, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WindowsRefusals, RaiseTheirErrorNumber) {
  const RefusalCase& c = GetParam();
  // Needed by the cases that open a folder as if it were a file.
  fs::create_directory("SUB");
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile(c.name, 1, c.mode); }), c.errorNumber) << c.name;
}

TEST_F(WindowsFiles, ReadOnlyFileAsTheNewFileIsAnAccessError) {
  Write("RO.KOR", "read only");
  SetFileAttributesW(Wide("RO.KOR").c_str(), FILE_ATTRIBUTE_READONLY);
  // Asks the system directly whether the attribute is enforced for this user; if it is not, the
  // refusals below could not occur.
  const HANDLE probe = CreateFileW(Wide("RO.KOR").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    SetFileAttributesW(Wide("RO.KOR").c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this system lets a read-only file be written (Wine run as root)";
  }
  for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
    EXPECT_EQ(StopNumberOf([&] { files.OpenFile("RO.KOR", 2, mode); }), err::kPathFileAccessError);
  }
  // Cleared again because a read-only file can resist the removal in TearDown.
  SetFileAttributesW(Wide("RO.KOR").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read("RO.KOR"), "read only");
}

// The cases separate a missing file from a missing folder before it, and a folder opened as a file
// from a name Windows cannot hold. Tests are named by index because characters such as "<" and "\"
// are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    Names, WindowsRefusals,
    ::testing::Values(RefusalCase{"NOSUCH.TXT", FileMode::ForInput, err::kFileNotFound},
                      RefusalCase{"NOSUCH\\IN.TXT", FileMode::ForInput, err::kPathNotFound},
                      RefusalCase{"NOSUCH\\OUT.KOR", FileMode::ForOutput, err::kPathNotFound},
                      RefusalCase{"NOSUCH/OUT.KOR", FileMode::ForAppend, err::kPathNotFound},
                      RefusalCase{"SUB", FileMode::ForInput, err::kPathFileAccessError},
                      RefusalCase{"SUB", FileMode::ForOutput, err::kPathFileAccessError},
                      RefusalCase{"A<B.KOR", FileMode::ForOutput, err::kBadFileName},
                      RefusalCase{"A|B.KOR", FileMode::ForOutput, err::kBadFileName}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(WindowsFiles, FileHeldWithoutSharingIsASharingViolation) {
  Write("LOCKED.TXT", "x");
  // A share mode of 0 makes every further open fail until this handle is closed, even one for
  // reading. That gives a different error number from the read-only file above.
  const HANDLE held = CreateFileW(Wide("LOCKED.TXT").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile("LOCKED.TXT", 1, FileMode::ForInput); }),
            err::kPermissionDenied);
  EXPECT_EQ(StopNumberOf([&] { files.OpenFile("LOCKED.TXT", 2, FileMode::ForOutput); }),
            err::kPermissionDenied);
  CloseHandle(held);
}

// The null device takes the new file's bytes and holds none; no file of
// that name appears.
TEST_F(WindowsFiles, NullDeviceAsTheNewFileSwallowsTheRecords) {
  for (const char* name : {"NUL", "nul", "NUL.KOR", "nul.asc"}) {
    for (const FileMode mode : {FileMode::ForOutput, FileMode::ForAppend}) {
      EXPECT_EQ(StopNumberOf([&] {
                  files.OpenFile(name, 2, mode);
                  files.PutWholeLine(2, "        1001       4512345.678\r\n");
                  files.CloseAll();
                }),
                0)
          << name;
    }
  }
  // Read as input, the null device is at its end from the start.
  files.OpenFile("NUL", 1, FileMode::ForInput);
  EXPECT_TRUE(files.AtEnd(1));
  files.CloseAll();
  EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(WindowsFiles, OtherDeviceNamesAreRefusedAndNeverCreated) {
  // The names cover both cases of letters and added extensions, since Windows reserves a device
  // name with an extension as well. Opening for input is refused with the same number as opening
  // for output.
  for (const char* name :
       {"CON", "con.kor", "PRN", "AUX.ASC", "COM1", "com9.txt", "LPT1", "lpt3.kor", "CONOUT$"}) {
    for (const FileMode mode : {FileMode::ForInput, FileMode::ForOutput, FileMode::ForAppend}) {
      EXPECT_EQ(StopNumberOf([&] { files.OpenFile(name, 2, mode); }), err::kDeviceUnavailable)
          << name;
    }
  }
  EXPECT_EQ(EntryCount(), 0u);
}

// The system's own order of the folder, without hidden and system entries
// and without folders.
std::vector<std::string> SystemOrderOfVisibleFiles() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry{};
  const HANDLE search = FindFirstFileA(".\\*", &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled in the first entry, so it is looked at before the next one
  // is fetched.
  do {
    // The folder flag also drops "." and "..".
    const DWORD skipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    if ((entry.dwFileAttributes & skipped) == 0) names.emplace_back(entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return names;
}

TEST_F(WindowsFiles, ListingShowsOrdinaryFilesInTheSystemsOrder) {
  for (const char* name : {"B.TXT", "H.TXT", "a.txt", "S.TXT", "C.KOR"}) Write(name, "x");
  fs::create_directory("SUB.TXT");
  SetFileAttributesW(Wide("H.TXT").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(Wide("S.TXT").c_str(), FILE_ATTRIBUTE_SYSTEM);
  std::vector<std::string> listed;
  // ListFirst sets the mask and ListNext goes on with it; an empty name marks the end.
  for (std::string name = files.ListFirst("*.*"); !name.empty(); name = files.ListNext()) {
    listed.push_back(name);
  }
  // Compared with the system's own answer rather than a fixed list, because the order depends on
  // the file system. Of the six entries, H.TXT, S.TXT and the folder SUB.TXT drop out, which
  // leaves three.
  EXPECT_EQ(listed, SystemOrderOfVisibleFiles());
  EXPECT_EQ(listed.size(), 3u);
  EXPECT_EQ(files.ListNext(), "");
  EXPECT_EQ(files.ListFirst("*.TXT"), "a.txt");  // the mask ignores case
  EXPECT_EQ(files.ListFirst("H*.*"), "");        // hidden from a listing
  EXPECT_EQ(files.ListFirst("SUB.TXT"), "");     // a folder
  // A name without wildcards comes back as typed, although the disk holds "a.txt"; the mask above
  // gives the spelling on disk.
  EXPECT_EQ(files.ListFirst("A.TXT"), "A.TXT");  // the system ignores case
  EXPECT_EQ(files.ListFirst("NOSUCH\\*.*"), "");
  SetFileAttributesW(Wide("H.TXT").c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(Wide("S.TXT").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A hidden or system file is left out of a listing, but a typed name finds
// it, so that the overwrite question protects it too.
TEST_F(WindowsFiles, TypedNameFindsAHiddenFileAndWritesIt) {
  Write("H.KOR", "old");
  Write("S.KOR", "old");
  SetFileAttributesW(Wide("H.KOR").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(Wide("S.KOR").c_str(), FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(files.ListFirst("*.KOR"), "");
  for (const char* name : {"H.KOR", "S.KOR"}) {
    EXPECT_EQ(files.ListFirst(name), name);
    // CreateFileW with CREATE_ALWAYS is refused for an existing hidden or system file when those
    // attributes are not passed along, so opening for output must work without that.
    files.OpenFile(name, 2, FileMode::ForOutput);
    // The line is written as given, with no line end added; the exact comparison below relies on
    // it.
    files.PutWholeLine(2, "new");
    files.CloseAll();
    EXPECT_EQ(Read(name), "new");
  }
  SetFileAttributesW(Wide("H.KOR").c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW(Wide("S.KOR").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, FolderPartsWithEitherSeparatorAndWithADriveLetter) {
  fs::create_directory("SUB");
  Write("SUB\\B.TXT", "b");
  Write("SUB\\A.KOR", "a");
  Write("IN.TXT", "i");
  EXPECT_EQ(files.ListFirst("SUB\\*.TXT"), "B.TXT");
  EXPECT_EQ(files.ListFirst("sub/*.kor"), "A.KOR");
  std::vector<std::string> whole;
  // A folder with nothing after its separator lists all its ordinary files.
  for (std::string name = files.ListFirst("SUB\\"); !name.empty(); name = files.ListNext()) {
    whole.push_back(name);
  }
  EXPECT_EQ(whole.size(), 2u);
  const std::string here = fs::current_path().string();
  // Guards the index and the cut of the drive letter below, which a shorter path would break.
  ASSERT_GE(here.size(), 2u);
  ASSERT_EQ(here[1], ':') << "the working folder lies on a drive";
  const std::string drive = here.substr(0, 2);
  // The drive's own working folder, and the full path from the drive's top.
  EXPECT_EQ(files.ListFirst(drive + "IN.TXT"), "IN.TXT");
  EXPECT_EQ(files.ListFirst(here + "\\SUB\\B.TXT"), "B.TXT");
  // A drive letter without a separator after it is relative to that drive's working folder, here
  // the test's own. The file stays open as number 1 while number 2 is written beside it.
  files.OpenFile(drive + "sub\\b.txt", 1, FileMode::ForInput);
  EXPECT_EQ(files.ReadLine(1), "b");
  files.OpenFile(here + "/SUB/NEU.KOR", 2, FileMode::ForOutput);
  files.PutWholeLine(2, "n");
  files.CloseAll();
  EXPECT_EQ(Read("SUB\\NEU.KOR"), "n");
}

TEST_F(WindowsFiles, NamesWithUmlautsReachTheDiskAsTheirCharacters) {
  // The escape ends at "H", which is no hex digit; a letter from A to F there would be taken into
  // it.
  files.OpenFile("M\x9AHLE.KOR", 2, FileMode::ForOutput);  // "MÜHLE.KOR" in code page 437
  files.PutWholeLine(2, "x");
  files.CloseAll();
  EXPECT_TRUE(fs::exists(Folder() / L"M\u00DCHLE.KOR"));
  // The listing turns the name back into the same single byte, so a listed name can be used to
  // open the file again.
  EXPECT_EQ(files.ListFirst("*.KOR"), "M\x9AHLE.KOR");
}

}  // namespace
}  // namespace kk
