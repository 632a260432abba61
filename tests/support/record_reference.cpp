/*
 * Builds a record line by two routes for a test to compare. ExtractPointRecord parses the columns
 * into doubles and FormatRecordLine lays those out, while PointLine hands the column texts
 * straight to WriteRecordLine. Neither result holds a line end.
 */
#include "support/record_reference.h"

#include <algorithm>
#include <array>

#include "convert/point_record.h"
#include "convert/record_format.h"
#include "numbers/parse_number.h"
#include "support/fixed_text.h"

namespace kk::test {

PointRecord ExtractPointRecord(std::string_view line, const FieldLayout& layout) {
  PointRecord record;
  record.pointNumber.assign(ExtractPointNumber(line, layout.pointNumber));
  record.easting = ParseNumber(ExtractField(line, layout.easting));
  record.northing = ParseNumber(ExtractField(line, layout.northing));
  record.height = HasHeight(layout) ? ParseNumber(ExtractField(line, layout.height)) : 0.0;
  return record;
}

std::string FormatRecordLine(const PointRecord& record, OutputFormat format) {
  constexpr std::size_t kWidth = 12;
  const std::string_view number = record.pointNumber;
  std::string line;
  if (format == OutputFormat::KOR) {
    // KOR keeps the number's end, right-aligned: "1234567890123" becomes "234567890123", and "42"
    // gets ten blanks before it. The min keeps both unsigned subtractions from wrapping below
    // zero.
    const std::size_t kept = std::min(number.size(), kWidth);
    line.assign(kWidth - kept, ' ');
    line += number.substr(number.size() - kept);
    line += "   ";
    AppendFixed(line, record.easting, kKorCoordinatePattern);
    AppendFixed(line, record.northing, kKorCoordinatePattern);
    AppendFixed(line, record.height, kKorHeightPattern);
  } else {
    // Here the start is kept, left-aligned: the same 13 characters give "123456789012".
    line = number.substr(0, kWidth);
    line.resize(kWidth, ' ');
    AppendFixed(line, record.easting, kAscValuePattern);
    AppendFixed(line, record.northing, kAscValuePattern);
    AppendFixed(line, record.height, kAscValuePattern);
  }
  return line;
}

std::string PointLine(std::string_view line, const FieldLayout& layout, OutputFormat format) {
  std::array<char, kRecordLineRoom> room;
  const char* const end = WriteRecordLine(room.data(), ExtractFieldTexts(line, layout), format);
  // The 2 leaves out the CR LF before end.
  return {room.data(), static_cast<std::size_t>(end - room.data() - 2)};
}

}  // namespace kk::test
