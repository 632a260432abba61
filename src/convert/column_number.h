#pragma once
// How a typed column number becomes a column of a field's range.

#include <cstdint>
#include <string_view>

#include "convert/conversion_job.h"

namespace kk {

// The number `typed` begins with (read as every number is read), rounded half
// to even; outside 16 bits (or infinite) the column keeps `previous`.
std::int16_t ColumnFromEntry(std::string_view typed, std::int16_t previous) noexcept;

// A point number, easting or northing range must end behind its first column.
inline bool LastAfterFirst(const ColumnRange& range) noexcept { return range.first < range.last; }

}  // namespace kk
