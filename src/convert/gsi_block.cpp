#include "convert/gsi_block.h"

#include <optional>

#include "convert/reader_stop.h"

namespace kk {
namespace {

constexpr std::size_t kShortWord = 16;  // GSI-8: 8 data characters
constexpr std::size_t kLongWord = 24;   // GSI-16: 16 data characters
constexpr std::size_t kSignAt = 6;
constexpr std::size_t kDataAt = 7;
constexpr std::size_t kUnitAt = 5;

// The word indices this reader takes.
constexpr std::string_view kPointName = "11";
constexpr std::string_view kCoordinates[] = {"81", "82", "83"};

struct Fault {
  ReaderFault fault;
  std::size_t column;
  char unit;
};

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The number of decimals a unit's last digit stands for, in metres.
std::optional<std::size_t> MetreDecimals(char unit) noexcept {
  switch (unit) {
    case '0':
      return 3;
    case '6':
      return 4;
    case '8':
      return 5;
    default:
      return std::nullopt;
  }
}

int CoordinateIndex(std::string_view wordIndex) noexcept {
  for (int n = 0; n < 3; ++n) {
    if (kCoordinates[n] == wordIndex) return n;
  }
  return -1;
}

// What is wrong with a coordinate word, if anything.
std::optional<Fault> CoordinateFault(std::string_view word, std::size_t column) {
  const char unit = word[kUnitAt];
  const std::string_view data = word.substr(kDataAt);
  const char sign = word[kSignAt];
  if (sign != '+' && sign != '-') return Fault{ReaderFault::NotADigit, column, unit};
  for (const char c : data) {
    if (!IsDigit(c)) return Fault{ReaderFault::NotADigit, column, unit};
  }
  if (MetreDecimals(unit)) return std::nullopt;
  if (unit == '1' || unit == '7') return Fault{ReaderFault::UnitInFeet, column, unit};
  return Fault{ReaderFault::UnknownUnit, column, unit};
}

// The sign, the data's digits and the point the unit sets: "-515.836".
void WriteValueText(std::string_view word, std::string& out) {
  const std::string_view data = word.substr(kDataAt);
  const std::size_t decimals = *MetreDecimals(word[kUnitAt]);
  out.clear();
  if (word[kSignAt] == '-') out += '-';
  out.append(data.substr(0, data.size() - decimals));
  out += '.';
  out.append(data.substr(data.size() - decimals));
}

std::string_view TrimBlanks(std::string_view text) noexcept {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The point name: the data without its leading zeros, "0" for zeros only,
// and without blanks at its ends, as every point number.
std::string_view PointName(std::string_view word) noexcept {
  const std::string_view data = TrimBlanks(word.substr(kDataAt));
  const std::size_t first = data.find_first_not_of('0');
  if (first == std::string_view::npos) return data.substr(0, 1);
  return TrimBlanks(data.substr(first));
}

// Calls `take(word, column)` for each word of the block, its blank left off;
// the first fault found ends the walk. A line end may stand for the last
// word's blank, and blanks after the last word are no word.
template <typename Take>
std::optional<Fault> WalkWords(std::string_view block, Take take) {
  std::size_t at = 0;
  std::size_t width = kShortWord;
  if (!block.empty() && block.front() == '*') {
    at = 1;
    width = kLongWord;
  }
  while (block.find_first_not_of(' ', at) != std::string_view::npos) {
    const std::size_t column = at + 1;
    if (block.size() - at < width - 1) return Fault{ReaderFault::WordCutShort, column, ' '};
    if (block.size() - at >= width && block[at + width - 1] != ' ') {
      return Fault{ReaderFault::WordCutShort, column, ' '};
    }
    if (std::optional<Fault> fault = take(block.substr(at, width - 1), column)) return fault;
    at += width;
  }
  return std::nullopt;
}

}  // namespace

bool GsiBlockReader::Read(std::string_view block, FieldTexts& texts, SourceLocation where) {
  texts = {};
  bool found[3] = {false, false, false};
  const std::optional<Fault> fault =
      WalkWords(block, [&](std::string_view word, std::size_t column) -> std::optional<Fault> {
        const std::string_view wordIndex = word.substr(0, 2);
        if (wordIndex == kPointName) {
          texts.pointNumber = PointName(word);
          return std::nullopt;
        }
        const int n = CoordinateIndex(wordIndex);
        if (n < 0) return std::nullopt;
        if (std::optional<Fault> wrong = CoordinateFault(word, column)) return wrong;
        WriteValueText(word, values_[n]);
        found[n] = true;
        return std::nullopt;
      });
  if (fault) throw ReaderStop(fault->fault, fault->column, fault->unit, where);
  std::string_view* const targets[3] = {&texts.easting, &texts.northing, &texts.height};
  for (int n = 0; n < 3; ++n) {
    if (found[n]) *targets[n] = values_[n];
  }
  return found[0] && found[1];
}

bool HasGsiShape(std::string_view line) {
  bool anyWord = false;
  const std::optional<Fault> fault =
      WalkWords(line, [&](std::string_view word, std::size_t column) -> std::optional<Fault> {
        anyWord = true;
        if (!IsDigit(word[0]) || !IsDigit(word[1])) {
          return Fault{ReaderFault::NotADigit, column, ' '};
        }
        if (CoordinateIndex(word.substr(0, 2)) < 0) return std::nullopt;
        const std::optional<Fault> wrong = CoordinateFault(word, column);
        if (wrong && wrong->fault != ReaderFault::NotADigit) return std::nullopt;
        return wrong;
      });
  return anyWord && !fault;
}

}  // namespace kk
