#pragma once
// The KOR and ASC record lines.

#include <string>

#include "convert/conversion_job.h"

namespace kk {

// One record line without its line end.
std::string FormatRecordLine(const PointRecord& record, OutputFormat format);

// Replaces `out` with the record line (reuses its buffer).
void FormatRecordLineInto(std::string& out, const PointRecord& record, OutputFormat format);

}  // namespace kk
