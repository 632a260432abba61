#include "convert/record_format.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "convert/point_record.h"
#include "numbers/fixed_from_text.h"
#include "numbers/format_fixed.h"

namespace kk {
namespace {

constexpr std::size_t kPointNumberWidth = 12;
constexpr std::size_t kGap = 3;  // the blanks between point number and easting in KOR
// The point number's columns, the gap and three numbers at their longest.
constexpr std::size_t kLongestLine = kPointNumberWidth + kGap + 3 * kMaxFixedLength;

// KOR: the last 12 characters of 12 blanks and the point number.
char* WriteRightAlignedPointNumber(char* out, std::string_view pointNumber) noexcept {
  std::fill_n(out, kPointNumberWidth, ' ');
  const std::size_t kept = std::min(pointNumber.size(), kPointNumberWidth);
  std::copy_n(pointNumber.end() - static_cast<std::ptrdiff_t>(kept), kept,
              out + (kPointNumberWidth - kept));
  return out + kPointNumberWidth;
}

// ASC: the first 12 characters of the point number and 12 blanks.
char* WriteLeftAlignedPointNumber(char* out, std::string_view pointNumber) noexcept {
  std::fill_n(out, kPointNumberWidth, ' ');
  std::copy_n(pointNumber.begin(), std::min(pointNumber.size(), kPointNumberWidth), out);
  return out + kPointNumberWidth;
}

// The line is built in one buffer and handed over in one piece;
// `writeValue(at, n, pattern)` writes the n-th number (easting, northing,
// height) at `at` and returns its end.
template <typename ValueWriter>
void BuildRecordLine(std::string& out, std::string_view pointNumber, OutputFormat format,
                     ValueWriter writeValue) {
  std::array<char, kLongestLine> line;
  char* at = line.data();
  if (format == OutputFormat::KOR) {
    at = WriteRightAlignedPointNumber(at, pointNumber);
    at = std::fill_n(at, kGap, ' ');
    at = writeValue(at, 0, kKorCoordinatePattern);
    at = writeValue(at, 1, kKorCoordinatePattern);
    at = writeValue(at, 2, kKorHeightPattern);
  } else {
    at = WriteLeftAlignedPointNumber(at, pointNumber);
    at = writeValue(at, 0, kAscValuePattern);
    at = writeValue(at, 1, kAscValuePattern);
    at = writeValue(at, 2, kAscValuePattern);
  }
  out.assign(line.data(), at);
}

}  // namespace

std::string FormatRecordLine(const PointRecord& record, OutputFormat format) {
  const double values[] = {record.easting, record.northing, record.height};
  std::string line;
  BuildRecordLine(line, record.pointNumber, format,
                  [&values](char* at, int n, NumberPattern pattern) {
                    return WriteFixed(at, values[n], pattern);
                  });
  return line;
}

void FormatFieldTextsInto(std::string& out, const FieldTexts& texts, OutputFormat format) {
  const std::string_view fields[] = {texts.easting, texts.northing, texts.height};
  BuildRecordLine(out, texts.pointNumber, format,
                  [&fields](char* at, int n, NumberPattern pattern) {
                    return WriteFixedFromText(at, fields[n], pattern);
                  });
}

void FormatPointLineInto(std::string& out, std::string_view line, const FieldLayout& layout,
                         OutputFormat format, SourceLocation where) {
  FormatFieldTextsInto(out, ExtractFieldTexts(line, layout, where), format);
}

}  // namespace kk
