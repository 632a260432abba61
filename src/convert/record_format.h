#pragma once
// The KOR and ASC record lines.

#include <cstddef>
#include <string_view>

#include "base/source_location.h"
#include "convert/conversion_job.h"
#include "numbers/format_fixed.h"

namespace kk {

// The room a record line and its CR LF are written in: the point number's
// columns, the KOR gap and three numbers at their longest.
inline constexpr std::size_t kRecordLineRoom = 12 + 3 + 3 * kMaxFixedLength + 2;

// Writes the record line of one input line and its CR LF to `out`, which
// has kRecordLineRoom bytes, and returns its end; raises the stops of
// ExtractField.
char* WritePointLine(char* out, std::string_view line, const FieldLayout& layout,
                     OutputFormat format, SourceLocation where = SourceLocation::current());

}  // namespace kk
