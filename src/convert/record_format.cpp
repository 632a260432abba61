#include "convert/record_format.h"

#include <algorithm>

#include "convert/format_fixed.h"

namespace kk {
namespace {

constexpr std::size_t kPointNumberWidth = 12;

// KOR: the last 12 characters of 12 blanks and the point number.
void AppendRightAlignedPointNumber(std::string& out, const std::string& pointNumber) {
  if (pointNumber.size() >= kPointNumberWidth) {
    out.append(pointNumber, pointNumber.size() - kPointNumberWidth, kPointNumberWidth);
  } else {
    out.append(kPointNumberWidth - pointNumber.size(), ' ');
    out.append(pointNumber);
  }
}

// ASC: the first 12 characters of the point number and 12 blanks.
void AppendLeftAlignedPointNumber(std::string& out, const std::string& pointNumber) {
  const std::size_t kept = std::min(pointNumber.size(), kPointNumberWidth);
  out.append(pointNumber, 0, kept);
  out.append(kPointNumberWidth - kept, ' ');
}

}  // namespace

void FormatRecordLineInto(std::string& out, const PointRecord& record, OutputFormat format) {
  out.clear();
  if (format == OutputFormat::KOR) {
    AppendRightAlignedPointNumber(out, record.pointNumber);
    out.append("   ");
    AppendFixed(out, record.easting, kKorCoordinatePattern);
    AppendFixed(out, record.northing, kKorCoordinatePattern);
    AppendFixed(out, record.height, kKorHeightPattern);
  } else {
    AppendLeftAlignedPointNumber(out, record.pointNumber);
    AppendFixed(out, record.easting, kAscValuePattern);
    AppendFixed(out, record.northing, kAscValuePattern);
    AppendFixed(out, record.height, kAscValuePattern);
  }
}

std::string FormatRecordLine(const PointRecord& record, OutputFormat format) {
  std::string line;
  FormatRecordLineInto(line, record, format);
  return line;
}

}  // namespace kk
