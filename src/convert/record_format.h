#pragma once
// The KOR and ASC record lines.

#include <cstddef>

#include "convert/conversion_job.h"
#include "convert/field_texts.h"
#include "numbers/format_fixed.h"

namespace kk {

// The room a record line and its CR LF are written in: the point number's
// columns, the KOR gap and three numbers at their longest.
inline constexpr std::size_t kRecordLineRoom = 12 + 3 + 3 * kMaxFixedLength + 2;

// Writes the record line of a line's four texts and its CR LF to `out`,
// which has kRecordLineRoom bytes, and returns its end: the point number as
// it stands and the three numbers read by the one number rule.
char* WriteRecordLine(char* out, const FieldTexts& texts, OutputFormat format) noexcept;

}  // namespace kk
