/*
 * Turns each input line into field texts through one of three readers, chosen by the format fixed
 * at construction, and then rewrites decimal commas if the job has them. The texts may point into
 * the caller's line or into buffers held here, so both must outlast their use.
 */
#include "convert/line_reader.h"

#include "convert/decimal_comma.h"
#include "convert/point_record.h"

namespace kk {

LineReader::LineReader(const FieldLayout& layout, const LineReading& reading)
    : cuts_(layout), reading_(reading) {
  if (reading.format == LineFormat::Delimited) delimited_.emplace(reading.delimited);
}

bool LineReader::Read(std::string_view line, FieldTexts& texts, SourceLocation where) {
  // Fields and words have no columns a mark could shift, and it belongs to
  // none of them.
  if (firstLine_ && reading_.format != LineFormat::Columns && line.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
  }
  // Cleared before the readers run, so a first line that raises still uses up the one chance to
  // pass over a mark.
  firstLine_ = false;
  bool point = true;
  switch (reading_.format) {
    case LineFormat::Columns:
      texts = cuts_.Cut(line, where);
      break;
    case LineFormat::Delimited:
      delimited_->Read(line, texts);
      break;
    case LineFormat::Gsi:
      point = gsi_.Read(line, texts, where);
      break;
  }
  if (reading_.decimalComma) MakeCommasPoints(texts);
  return point;
}

void LineReader::MakeCommasPoints(FieldTexts& texts) {
  texts.easting = WithDecimalPoints(texts.easting, withPoints_[0]);
  texts.northing = WithDecimalPoints(texts.northing, withPoints_[1]);
  texts.height = WithDecimalPoints(texts.height, withPoints_[2]);
}

}  // namespace kk
