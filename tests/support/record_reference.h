#pragma once
// The record line in two steps, for comparison with the pass's one: the
// point taken out of the line as values, then its record line from them.

#include <string>
#include <string_view>

#include "convert/conversion_job.h"

namespace kk::test {

// One converted point: the trimmed point number text and three coordinates.
struct PointRecord {
  std::string pointNumber;
  double easting = 0;
  double northing = 0;
  double height = 0;
};

// The point of one input line by the layout, with the stops of ExtractField.
PointRecord ExtractPointRecord(std::string_view line, const FieldLayout& layout);

// One record line without its line end, from the values.
std::string FormatRecordLine(const PointRecord& record, OutputFormat format);

// What WriteRecordLine writes for the texts the line's columns hold, without
// the CR LF it ends in.
std::string PointLine(std::string_view line, const FieldLayout& layout, OutputFormat format);

}  // namespace kk::test
