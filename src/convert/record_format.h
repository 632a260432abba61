#pragma once
// The KOR and ASC record lines.

#include <string>
#include <string_view>

#include "base/source_location.h"
#include "convert/conversion_job.h"
#include "convert/field_texts.h"

namespace kk {

// One record line without its line end.
std::string FormatRecordLine(const PointRecord& record, OutputFormat format);

// Replaces `out` with the record line of a line's four texts: the point
// number as it stands and the three numbers read by the one number rule.
void FormatFieldTextsInto(std::string& out, const FieldTexts& texts, OutputFormat format);

// Replaces `out` with the record line of one input line: the same line as
// FormatRecordLine(ExtractPointRecord(line, layout, where), format), with the
// same stops.
void FormatPointLineInto(std::string& out, std::string_view line, const FieldLayout& layout,
                         OutputFormat format, SourceLocation where = SourceLocation::current());

}  // namespace kk
