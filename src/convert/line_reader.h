#pragma once
// The one piece in front of the conversion that turns an input line into
// its four field texts, by the job's way of reading.

#include <optional>
#include <string>
#include <string_view>

#include "base/source_location.h"
#include "convert/conversion_job.h"
#include "convert/delimited_fields.h"
#include "convert/field_texts.h"
#include "convert/gsi_block.h"
#include "convert/point_record.h"

namespace kk {

// The mark a UTF-8 export (a spreadsheet's "CSV UTF-8") puts before its first
// line.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class LineReader {
 public:
  LineReader(const FieldLayout& layout, const LineReading& reading);

  // The texts of `line`, valid until the next call: cut at the columns,
  // split at the separators or read as a GSI block, and with a decimal comma
  // the number texts with points. A UTF-8 byte order mark before the first
  // line is passed over, but for columns, which count it. False when the line names no point (a GSI
  // block without easting or northing). Raises what the readers raise.
  bool Read(std::string_view line, FieldTexts& texts,
            SourceLocation where = SourceLocation::current());

 private:
  void MakeCommasPoints(FieldTexts& texts);

  FieldCuts cuts_;
  LineReading reading_;
  std::optional<DelimitedReader> delimited_;
  GsiBlockReader gsi_;
  std::string withPoints_[3];
  bool firstLine_ = true;
};

}  // namespace kk
