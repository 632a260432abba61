#pragma once
// Cutting the fields of a point out of an input line.

#include <source_location>
#include <string_view>

#include "convert/conversion_job.h"

namespace kk {

// The characters of `line` from column range.first on, at most
// last - first + 1 of them (16-bit arithmetic that wraps); raises 5 when that
// count is negative or first < 1.
std::string_view ExtractField(std::string_view line, ColumnRange range,
                              std::source_location where = std::source_location::current());

// The point of one input line by the layout.
PointRecord ExtractPointRecord(std::string_view line, const FieldLayout& layout,
                               std::source_location where = std::source_location::current());

// The same into `record`, reusing its point number's storage.
void ExtractPointRecordInto(std::string_view line, const FieldLayout& layout, PointRecord& record,
                            std::source_location where = std::source_location::current());

}  // namespace kk
