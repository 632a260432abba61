/*
 * Checks the functions that take Windows paths apart as text: where the file name starts, how long
 * the root is, which pattern lists a folder, and whether the name stands for a device. Most checks
 * are tables of a path and its expected result, run by one parameterized test for each function.
 * The path is printed with a failure, since these cases have no names. None of the tests creates a
 * file or folder.
 */
#include "platform/windows/windows_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace kk {
namespace {

// nameStart is the index of the first character behind the folder part. It equals the path's
// length when no name follows, as in "SUB\" with 4.
struct SplitCase {
  const char* path;
  std::size_t nameStart;
};

class WindowsNameStart : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WindowsNameStart, CutsBehindTheFolderPart) {
  EXPECT_EQ(NameStartOf(GetParam().path), GetParam().nameStart) << GetParam().path;
}

// In "D:\MESS\PUNKTE.TXT" the last separator is at index 7, so the name starts at 8. Both
// separators count, even mixed: "a\b/c" gives 4. Without a separator, a drive's colon ends the
// folder part. A bare share such as "\\server\share" has no file name, so the result is its full
// length, 14, and not the start of "share".
INSTANTIATE_TEST_SUITE_P(
    Paths, WindowsNameStart,
    ::testing::Values(SplitCase{"", 0}, SplitCase{"PUNKTE.TXT", 0}, SplitCase{"D:PUNKTE.TXT", 2},
                      SplitCase{"D:", 2}, SplitCase{"D:\\MESS\\PUNKTE.TXT", 8},
                      SplitCase{"d:/mess/punkte.txt", 8}, SplitCase{"SUB\\", 4},
                      SplitCase{"sub/in.txt", 4}, SplitCase{"a\\b/c", 4}, SplitCase{".\\IN.TXT", 2},
                      SplitCase{"..\\IN.TXT", 3}, SplitCase{"\\\\server\\share\\x.txt", 15},
                      SplitCase{"\\ROOT.TXT", 1}, SplitCase{"\\\\server\\share", 14},
                      SplitCase{"D:\\", 3},
                      // A colon that is no drive letter's is part of the name.
                      SplitCase{"1:X", 0}, SplitCase{"AB:X", 0}));

// rootLength counts the leading characters that no folder name is part of; 0 means the path has no
// root.
struct RootCase {
  const char* path;
  std::size_t rootLength;
};

class WindowsRootLength : public ::testing::TestWithParam<RootCase> {};

TEST_P(WindowsRootLength, HoldsNoFolderName) {
  EXPECT_EQ(RootLengthOf(GetParam().path), GetParam().rootLength) << GetParam().path;
}

// A separator right behind the drive or share belongs to the root: "D:" gives 2 but "D:\" gives 3,
// and "\\server\share" gives 14 but 15 with a separator behind it. A server without a share is
// root as a whole, 8 characters.
INSTANTIATE_TEST_SUITE_P(
    Paths, WindowsRootLength,
    ::testing::Values(RootCase{"", 0}, RootCase{"IN.TXT", 0}, RootCase{"SUB\\IN.TXT", 0},
                      RootCase{"D:", 2}, RootCase{"D:IN.TXT", 2}, RootCase{"D:\\", 3},
                      RootCase{"d:/MESS/IN.TXT", 3}, RootCase{"\\IN.TXT", 1},
                      RootCase{"/IN.TXT", 1}, RootCase{"\\\\server\\share\\x.txt", 15},
                      RootCase{"\\\\server\\share", 14}, RootCase{"//server/share/", 15},
                      RootCase{"\\\\server", 8}));

// A backslash is put before the star only when the path ends in neither a separator nor a drive's
// colon, and it is a backslash even if the path uses slashes. Adding one to "D:" would list the
// root of the drive instead, and adding one to "" would list the root of the current drive.
TEST(WindowsListingPattern, ListsEveryEntryOfTheFolder) {
  EXPECT_EQ(ListingPattern("."), ".\\*");
  EXPECT_EQ(ListingPattern("SUB\\"), "SUB\\*");
  EXPECT_EQ(ListingPattern("sub/"), "sub/*");
  EXPECT_EQ(ListingPattern("a/b"), "a/b\\*");
  EXPECT_EQ(ListingPattern("D:"), "D:*");  // the working folder of drive D
  EXPECT_EQ(ListingPattern("D:\\"), "D:\\*");
  EXPECT_EQ(ListingPattern("\\\\server\\share\\"), "\\\\server\\share\\*");
  EXPECT_EQ(ListingPattern(""), "*");
}

// The kind separates the null device from the other devices, and both from None, an ordinary file
// name.
struct DeviceCase {
  const char* path;
  DeviceName kind;
};

class WindowsDeviceNames : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(WindowsDeviceNames, AreToldFromDiskFiles) {
  EXPECT_EQ(DeviceNameOf(GetParam().path), GetParam().kind) << GetParam().path;
}

// Only the last part of the path counts, in either case. Everything from its first dot is ignored,
// so "nul.tar.gz" is still the device, and so are a closing colon and spaces behind the name, even
// before a dot as in "nul .asc".
INSTANTIATE_TEST_SUITE_P(Null, WindowsDeviceNames,
                         ::testing::Values(DeviceCase{"NUL", DeviceName::Null},
                                           DeviceCase{"nul", DeviceName::Null},
                                           DeviceCase{"Nul.kor", DeviceName::Null},
                                           DeviceCase{"NUL.KOR", DeviceName::Null},
                                           DeviceCase{"nul.tar.gz", DeviceName::Null},
                                           DeviceCase{"NUL:", DeviceName::Null},
                                           DeviceCase{"NUL  ", DeviceName::Null},
                                           DeviceCase{"nul .asc", DeviceName::Null},
                                           DeviceCase{"D:NUL", DeviceName::Null},
                                           DeviceCase{"D:\\MESS\\nul.txt", DeviceName::Null},
                                           DeviceCase{"sub/NUL", DeviceName::Null}));

// U+00B2 and U+00B9 are the superscript digits two and one, which Windows accepts in port names
// like ordinary digits.
INSTANTIATE_TEST_SUITE_P(
    Others, WindowsDeviceNames,
    ::testing::Values(
        DeviceCase{"CON", DeviceName::Other}, DeviceCase{"con.txt", DeviceName::Other},
        DeviceCase{"PRN", DeviceName::Other}, DeviceCase{"aux.dat", DeviceName::Other},
        DeviceCase{"COM1", DeviceName::Other}, DeviceCase{"com9.kor", DeviceName::Other},
        DeviceCase{"LPT1", DeviceName::Other}, DeviceCase{"Lpt9", DeviceName::Other},
        DeviceCase{"COM\u00B2", DeviceName::Other}, DeviceCase{"lpt\u00B9.txt", DeviceName::Other},
        DeviceCase{"CONIN$", DeviceName::Other}, DeviceCase{"conout$", DeviceName::Other},
        DeviceCase{"C:\\DATEN\\PRN.ASC", DeviceName::Other}));

// Near misses. The whole name before the dot must match, so "NULL" and "XNUL" are files, and a
// device name used as extension or folder does not count. Ports need exactly one digit from 1 to
// 9, which rules out "COM", "COM0" and "COM10". U+00B4 is an accent whose UTF-8 form starts with
// the same byte C2 as the superscript digits, so a check of that byte alone would not do.
INSTANTIATE_TEST_SUITE_P(
    DiskFiles, WindowsDeviceNames,
    ::testing::Values(
        DeviceCase{"", DeviceName::None}, DeviceCase{"PUNKTE.TXT", DeviceName::None},
        DeviceCase{"NULL", DeviceName::None}, DeviceCase{"NUL1", DeviceName::None},
        DeviceCase{"XNUL", DeviceName::None}, DeviceCase{"PUNKTE.NUL", DeviceName::None},
        DeviceCase{"NUL\\PUNKTE.TXT", DeviceName::None},
        DeviceCase{"CONSOLE.TXT", DeviceName::None}, DeviceCase{"AUXILIAR", DeviceName::None},
        DeviceCase{"COM", DeviceName::None}, DeviceCase{"COM0", DeviceName::None},
        DeviceCase{"COM10", DeviceName::None}, DeviceCase{"LPT", DeviceName::None},
        DeviceCase{"COM\u00B4", DeviceName::None}, DeviceCase{"CONIN", DeviceName::None}));

}  // namespace
}  // namespace kk
