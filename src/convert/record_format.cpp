#include "convert/record_format.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "convert/format_fixed.h"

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

}  // namespace

// The line is built in one buffer and handed over in one piece.
void FormatRecordLineInto(std::string& out, const PointRecord& record, OutputFormat format) {
  std::array<char, kLongestLine> line;
  char* at = line.data();
  if (format == OutputFormat::KOR) {
    at = WriteRightAlignedPointNumber(at, record.pointNumber);
    at = std::fill_n(at, kGap, ' ');
    at = WriteFixed(at, record.easting, kKorCoordinatePattern);
    at = WriteFixed(at, record.northing, kKorCoordinatePattern);
    at = WriteFixed(at, record.height, kKorHeightPattern);
  } else {
    at = WriteLeftAlignedPointNumber(at, record.pointNumber);
    at = WriteFixed(at, record.easting, kAscValuePattern);
    at = WriteFixed(at, record.northing, kAscValuePattern);
    at = WriteFixed(at, record.height, kAscValuePattern);
  }
  out.assign(line.data(), at);
}

std::string FormatRecordLine(const PointRecord& record, OutputFormat format) {
  std::string line;
  FormatRecordLineInto(line, record, format);
  return line;
}

}  // namespace kk
