#include "platform/windows/windows_long_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace kk {
namespace {

// The paths here are ASCII: one char, one UTF-16 unit.
std::u16string Units(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }
// Narrows each unit to a char, which keeps only ASCII intact; the umlaut test therefore compares
// UTF-16 strings directly.
std::string Ascii(const std::u16string& units) { return {units.begin(), units.end()}; }

// A folder part that brings `prefix` to `length` characters with the
// separator `separator`: names of nine letters, then one of what is left.
std::string PathOfLength(std::string prefix, std::size_t length, char separator = '\\') {
  // From "C:\" to 259, 25 rounds of a nine-letter name and a separator reach 3 + 250 = 253, and a
  // name of 6 letters fills the rest. From "" to 300 the last character added is a separator.
  while (prefix.size() < length) {
    // No separator goes behind a colon, so "C:" grows into a drive-relative path and not into one
    // from the root. An empty prefix likewise starts with a name.
    if (!prefix.empty() && prefix.back() != separator && prefix.back() != ':') {
      prefix += separator;
    } else {
      prefix += std::string(std::min<std::size_t>(9, length - prefix.size()), 'n');
    }
  }
  return prefix;
}

struct LongPathCase {
  const char* name;
  std::string path;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name for a failing case
// instead of the bytes of the struct.
void PrintTo(const LongPathCase& c, std::ostream* os) { *os << c.name; }

class ExtendedLengthPathOf : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(ExtendedLengthPathOf, GivesTheFormTheFileApiTakes) {
  EXPECT_EQ(Ascii(ExtendedLengthPath(Units(GetParam().path))), GetParam().expected);
}

// 259 and 260 lie on either side of the limit: the classic Windows maximum of 260 includes the
// terminating null, which leaves 259 characters for a plain path.
const std::string kDrive259 = PathOfLength("C:\\", 259);
const std::string kDrive260 = PathOfLength("C:\\", 260);
const std::string kDrive300 = PathOfLength("D:\\", 300);
const std::string kSlashes300 = PathOfLength("D:/", 300, '/');
const std::string kShare300 = PathOfLength("\\\\server\\share\\", 300);
const std::string kSlashShare300 = PathOfLength("//server/share/", 300, '/');
const std::string kExtended300 = PathOfLength("\\\\?\\C:\\", 300);
const std::string kDevice300 = PathOfLength("\\\\.\\C:\\", 300);
const std::string kRelative300 = PathOfLength("", 300);
const std::string kRootRelative300 = PathOfLength("\\", 300);
const std::string kDriveRelative300 = PathOfLength("C:", 300);

// Windows does not turn slashes into backslashes behind \\?\, so the expected extended paths must
// already hold backslashes.
std::string Backslashed(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExtendedLengthPathOf,
    ::testing::Values(
        LongPathCase{"ShortStaysPlain", "C:\\MESS\\PUNKTE.TXT", "C:\\MESS\\PUNKTE.TXT"},
        LongPathCase{"ShortKeepsItsSlashes", "C:/MESS/PUNKTE.TXT", "C:/MESS/PUNKTE.TXT"},
        LongPathCase{"LongestPlainStaysPlain", kDrive259, kDrive259},
        LongPathCase{"OneLongerIsExtended", kDrive260, "\\\\?\\" + kDrive260},
        LongPathCase{"LongDrivePath", kDrive300, "\\\\?\\" + kDrive300},
        LongPathCase{"SlashesBecomeBackslashes", kSlashes300, "\\\\?\\" + Backslashed(kSlashes300)},
        LongPathCase{"LongShareGoesUnderUnc", kShare300, "\\\\?\\UNC\\" + kShare300.substr(2)},
        LongPathCase{"ShareWithSlashes", kSlashShare300,
                     "\\\\?\\UNC\\" + Backslashed(kSlashShare300).substr(2)},
        LongPathCase{"ExtendedAlready", kExtended300, kExtended300},
        LongPathCase{"DevicePath", kDevice300, kDevice300},
        LongPathCase{"RelativeIsNotFull", kRelative300, kRelative300},
        LongPathCase{"RootRelativeIsNotFull", kRootRelative300, kRootRelative300},
        LongPathCase{"DriveRelativeIsNotFull", kDriveRelative300, kDriveRelative300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtendedLengthPathOf, CountsUtf16UnitsNotBytes) {
  // 130 umlauts are 260 bytes of UTF-8 but 130 units: the path stays plain.
  std::u16string path = u"C:\\";
  path.append(130, u'\u00FC');
  EXPECT_EQ(ExtendedLengthPath(path), path);
  // Now 3 + 260 = 263 units, which is over the limit.
  path.append(130, u'\u00FC');
  EXPECT_EQ(ExtendedLengthPath(path), u"\\\\?\\" + path);
}

}  // namespace
}  // namespace kk
