// The Linux program and the Windows one under Wine, given the same files and
// the same keys, write the same bytes and end the same way.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/launcher.h"
#include "e2e/pty_session.h"
#include "e2e/vterm_screen.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ChildEnd;
using e2e::Launcher;
using test::TempFolder;
using namespace std::chrono_literals;

// Point number in columns 1-10, the coordinates in 20 columns each.
constexpr int kNameWidth = 10;
constexpr int kFieldWidth = 20;
constexpr const char* kLayoutKeys = "1\r10\r11\r30\r31\r50\r51\r70\r";
constexpr const char* kNoHeightKeys = "1\r10\r11\r30\r31\r50\r0\r0\r";

// Coordinate texts: plain values, ties in the last place kept, texts of 18
// and more digits, radix numbers, junk, values past every field's width.
const char* const kNumberTexts[] = {
    // plain
    "4512345.678",
    "5412345.67",
    "123.4",
    "0",
    "-0",
    "-52.5",
    "  17.25",
    "\t12.5",
    // ties, and values just beside them
    "2.675",
    "100.0505",
    "0.0005",
    "-0.0005",
    "0.00045",
    "1.0005",
    "-1.0005",
    "12345.6785",
    "2.5E-4",
    "999.9995",
    "0.125",
    "4512345.6785",
    "4512345.67849999",
    "-0.0004",
    // 18 digits and more
    "123456789012345678",
    "1234567890123456789012",
    "0.123456789012345678",
    "999999999999999999",
    "4512345.67849999999",
    "9999999.99959999999",
    "0.000000000000000001",
    "1.00000000000000000999",
    "-99999.9999999999999",
    // radix
    "&H1F",
    "&h1f",
    "&HFFFF",
    "&H0FFFF",
    "&HFFFF&",
    "&H8000",
    "&HFFFFFFFF",
    "&HFFFFFFFF&&",
    "&H7FFFFFFFFFFFFFFF",
    "&H8000000000000000",
    "&HFFFFFFFFFFFFFFFF?",
    "&H10000000000000000",
    "&17",
    "&O777",
    "&Q17%",
    "&B101",
    "&B",
    "&H",
    "&HZZ",
    "-&H10",
    "&b1111111111111111",
    // junk
    "abc",
    "4512345,678",
    "12 34",
    "1.2.3",
    "12.50m",
    "+-5",
    "- 5",
    "",
    ".",
    "+",
    "5E",
    "5E+",
    "5Ex",
    "1.5D3",
    "1.5e3",
    "1500E0",
    "2E-3",
    "00012.5",
    "1E99999",
    "x1",
    ";",
    // overflow
    "123456789.0125",
    "9999999.9996",
    "-999999.9996",
    "-1234567.5",
    "12345678.9",
    "99999999999.9996",
    "-9999999999.9996",
    "1E15",
    "1.5E17",
    "-1.5E17",
    "1E16",
    "-1E15",
    "1E99",
    "1E100",
    "-1E300",
    "1E5000",
    "-1E5000",
    "1E-5000",
    "1.7E308",
    "4.9E-324",
};

const char* const kPointNames[] = {"1001", "P17",    "  P 17  ",      "ABCDEFGHIJ",
                                   "",     "\tT1\t", "x\xe4\x94\xe1", "   42"};

std::string Padded(std::string_view text, int width) {
  std::string field(text);
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

std::string PointLine(std::string_view name, std::string_view east, std::string_view north,
                      std::string_view height) {
  return Padded(name, kNameWidth) + Padded(east, kFieldWidth) + Padded(north, kFieldWidth) +
         Padded(height, kFieldWidth) + "\r\n";
}

// A decimal text of 1 to 20 digits with a point somewhere, a sign and an
// exponent now and then, from a generator with a fixed seed.
std::string RandomNumberText(std::mt19937_64& random) {
  const int digits = 1 + static_cast<int>(random() % 20);
  const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
  std::string text = random() % 4 == 0 ? "-" : "";
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  if (random() % 8 == 0) text += "E" + std::to_string(static_cast<int>(random() % 41) - 20);
  return text;
}

// Every text in every coordinate column, then random numbers, then lines a
// surveyor's file has too: empty, short, a lone line feed, no last line end.
std::string SurveyFile() {
  std::string text;
  const std::size_t count = std::size(kNumberTexts);
  for (std::size_t i = 0; i < count * 3; ++i) {
    text += PointLine(kPointNames[i % std::size(kPointNames)], kNumberTexts[i % count],
                      kNumberTexts[(i * 7 + 3) % count], kNumberTexts[(i * 11 + 5) % count]);
  }
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 3000; ++i) {
    const std::string east = RandomNumberText(random);
    const std::string north = RandomNumberText(random);
    text += PointLine(std::to_string(i), east, north, RandomNumberText(random));
  }
  text += "\r\n";
  text += "2001      4512345.6\r\n";
  text += "2002      12\n34              5412345.678\r\n";
  text += PointLine("2003", "1.5", "2.5", "3.5");
  text += "2004      4512345.678         5412345.678         99.9995";
  return text;
}

enum class Input { Survey, Empty };

struct ByteCase {
  const char* name;
  Input input;
  const char* existingOutput;  // "" for none
  std::string keys;
  int status;  // how both runs must end
};

void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

const std::string kSurveyName = "IN.TXT";

void PutFiles(const TempFolder& folder, const ByteCase& c, const std::string& survey) {
  if (c.input == Input::Survey) folder.Write(kSurveyName, survey);
  if (c.input == Input::Empty) folder.Write("EMPTY.TXT", "");
  if (*c.existingOutput != '\0') {
    folder.Write(c.existingOutput, "OLD       1.0000      2.0000      3.0000\r\n");
  }
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FilesIn(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    files[name] = test::ReadWhole(folder / name);
  }
  return files;
}

// The first line (CR LF ended) where `a` and `b` differ, for the message.
std::string FirstDifferentLine(const std::string& a, const std::string& b) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      return "Linux:   " + a.substr(start, a.find('\n', start) - start) +
             "\nWindows: " + b.substr(start, b.find('\n', start) - start);
    }
    if (a[i] == '\n') start = i + 1;
  }
  return a.size() == b.size() ? "" : "one file is longer";
}

struct RunResult {
  ChildEnd end;
  std::map<std::string, std::string> files;
  std::vector<std::string> screen;  // the last screen's rows
};

RunResult RunIn(const Launcher& launcher, const ByteCase& c, const std::string& survey) {
  TempFolder folder;
  PutFiles(folder, c, survey);
  std::string output;
  RunResult result;
  result.end = e2e::RunWithPipes(folder.Path(), c.keys, output, 60s, launcher);
  result.files = FilesIn(folder);
  e2e::VtermScreen screen(25, 80);
  screen.Feed(output);
  for (int row = 1; row <= 25; ++row) result.screen.push_back(screen.RowText(row));
  return result;
}

class SameBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(SameBytes, OnLinuxAndOnWindows) {
  const ByteCase& c = GetParam();
  const std::string survey = SurveyFile();
  const RunResult onLinux = RunIn(e2e::NativeProgram(), c, survey);
  const RunResult onWindows = RunIn(e2e::WindowsProgram(), c, survey);

  // The Linux run did what the case is about, so that equal runs mean something.
  ASSERT_TRUE(onLinux.end.exited);
  ASSERT_EQ(onLinux.end.status, c.status);
  EXPECT_TRUE(onWindows.end.exited);
  EXPECT_EQ(onWindows.end.status, onLinux.end.status);

  std::vector<std::string> names;
  for (const auto& [name, bytes] : onWindows.files) names.push_back(name);
  std::vector<std::string> linuxNames;
  for (const auto& [name, bytes] : onLinux.files) linuxNames.push_back(name);
  EXPECT_EQ(names, linuxNames);
  for (const auto& [name, bytes] : onLinux.files) {
    const auto found = onWindows.files.find(name);
    if (found == onWindows.files.end()) continue;
    EXPECT_EQ(found->second.size(), bytes.size()) << name;
    EXPECT_TRUE(found->second == bytes) << name << "\n" << FirstDifferentLine(bytes, found->second);
  }
  // The stop message, or the cleared closing screen, cell row for cell row.
  for (std::size_t row = 0; row < onLinux.screen.size(); ++row) {
    EXPECT_EQ(onWindows.screen[row], onLinux.screen[row]) << "row " << row + 1;
  }
}

std::string Keys(const char* format, const char* answers, const char* layout) {
  return kSurveyName + "\r" + format + "OUT\r" + answers + layout + "n";
}

const ByteCase kByteCases[] = {
    {"KorEveryLine", Input::Survey, "", Keys("k", "n", kLayoutKeys), 0},
    {"KorEveryOtherLine", Input::Survey, "", Keys("k", "j", kLayoutKeys), 0},
    {"AscEveryLine", Input::Survey, "", Keys("a", "n", kLayoutKeys), 0},
    {"AscEveryOtherLine", Input::Survey, "", Keys("a", "J", kLayoutKeys), 0},
    {"AscAppended", Input::Survey, "OUT.ASC", Keys("a", "an", kLayoutKeys), 0},
    {"KorAppendedWithoutHeight", Input::Survey, "OUT.KOR", Keys("k", "aj", kNoHeightKeys), 0},
    {"KorOverwritten", Input::Survey, "OUT.KOR", Keys("k", "\xc3\x9cn", kLayoutKeys), 0},
    {"StopAtAnEmptyInput", Input::Empty, "", "EMPTY.TXT\rkOUT\r", 62},
    {"StopAtTheInputNamedAsOutput", Input::Survey, "",
     kSurveyName + "\rk" + kSurveyName + "\r\xc3\x9cn" + kLayoutKeys, 75},
    {"StopAtAFieldBeforeColumnOne", Input::Survey, "",
     Keys("k", "n", "1\r10\r11\r30\r31\r50\r0\r5\r"), 5},
    {"MissingInput", Input::Survey, "", "NOSUCH.TXT\r", 53},
};

INSTANTIATE_TEST_SUITE_P(Runs, SameBytes, ::testing::ValuesIn(kByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run on piped keys in a folder of `files`: its end and the folder after it.
RunResult RunOnKeys(const Launcher& launcher, const std::map<std::string, std::string>& files,
                    const std::string& keys) {
  TempFolder folder;
  for (const auto& [name, bytes] : files) folder.Write(name, bytes);
  std::string output;
  RunResult result;
  result.end = e2e::RunWithPipes(folder.Path(), keys, output, 60s, launcher);
  result.files = FilesIn(folder);
  return result;
}

// UTF-16 with its byte order mark first, as PowerShell 5.1's ">" writes a
// text; little or big endian.
std::string Utf16WithMark(std::string_view ascii, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) {
    out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

// Key files as Windows editors and shells write them: Notepad's "UTF-8 with
// BOM", PowerShell 5.1's UTF-16 with its mark. The mark is no key: the run
// writes the file the plain keys write, on both systems.
TEST(KeyFiles, AByteOrderMarkIsNoKeyAndUtf16IsReadAsText) {
  const std::string survey = SurveyFile();
  const std::string keys = Keys("k", "n", kLayoutKeys);
  const RunResult plain = RunOnKeys(e2e::NativeProgram(), {{kSurveyName, survey}}, keys);
  ASSERT_EQ(plain.end.status, 0);
  ASSERT_EQ(plain.files.count("OUT.KOR"), 1u);
  const struct {
    const char* name;
    std::string keys;
  } files[] = {{"Utf8WithMark", "\xEF\xBB\xBF" + keys},
               {"Utf16LittleEndian", Utf16WithMark(keys, true)},
               {"Utf16BigEndian", Utf16WithMark(keys, false)}};
  for (const auto& file : files) {
    for (const Launcher& launcher : {e2e::NativeProgram(), e2e::WindowsProgram()}) {
      SCOPED_TRACE(std::string(file.name) + (launcher.UnderWine() ? " on Windows" : " on Linux"));
      const RunResult run = RunOnKeys(launcher, {{kSurveyName, survey}}, file.keys);
      EXPECT_TRUE(run.end.exited);
      EXPECT_EQ(run.end.status, 0);
      EXPECT_EQ(run.files, plain.files);
    }
  }
}

// Łódź.TXT and Żódź.TXT are both listed as "¿ód¿.TXT", which names neither:
// a typed Żódź.TXT, or the listed form typed back, finds no file, on both
// systems.
TEST(TypedNames, ANameCodePage437CannotHoldFindsNoOtherFile) {
  const std::string lodz =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA.TXT";
  const std::string zodz =
      "\xC5\xBB\xC3\xB3"
      "d\xC5\xBA.TXT";
  const std::map<std::string, std::string> folder = {{lodz, SurveyFile()}};
  for (const std::string& typed : {zodz, std::string("\xC2\xBF\xC3\xB3"
                                                     "d\xC2\xBF.TXT")}) {
    for (const Launcher& launcher : {e2e::NativeProgram(), e2e::WindowsProgram()}) {
      SCOPED_TRACE(typed + (launcher.UnderWine() ? " on Windows" : " on Linux"));
      const RunResult run =
          RunOnKeys(launcher, folder, typed + "\rkOUT\r" + "n" + kLayoutKeys + "n");
      EXPECT_EQ(run.end.status, 53);
      EXPECT_EQ(run.files, folder);
    }
  }
}

}  // namespace
}  // namespace kk
