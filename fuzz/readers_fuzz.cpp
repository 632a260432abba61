// Random bytes through the readers in front of the conversion: GSI blocks,
// delimited lines with and without decimal commas, the columns found from a
// file's lines and the ruler's suggestion. Any crash, endless loop or broken
// promise below is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/runtime_stop.h"
#include "batch/column_inference.h"
#include "batch/reader_suggestion.h"
#include "convert/conversion_job.h"
#include "convert/line_reader.h"
#include "convert/point_record.h"
#include "convert/reader_stop.h"
#include "convert/record_format.h"

namespace {

void Check(bool promise) {
  if (!promise) std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-515.836": an optional minus, digits, a point, digits.
bool IsGsiValueText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 == text.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at != point && !IsDigit(text[at])) return false;
  }
  return true;
}

// The reading the first seven bytes choose: the reader, the separator, runs
// of blanks (bit 0) and the decimal comma (bit 1), the four field numbers.
kk::LineReading TakeReading(const std::uint8_t*& data, std::size_t& size) {
  kk::LineReading reading;
  if (size < 7) return reading;
  reading.format = static_cast<kk::LineFormat>(data[0] % 3);
  reading.delimited.separator = {static_cast<char>(data[1]), (data[2] & 1) != 0};
  reading.decimalComma = (data[2] & 2) != 0 && reading.format != kk::LineFormat::Gsi;
  for (std::size_t n = 0; n < 4; ++n) {
    reading.delimited.fields[n] = static_cast<std::uint16_t>(data[3 + n] % 8);
  }
  if (reading.delimited.fields[0] == 0) reading.delimited.fields[0] = 1;
  data += 7;
  size -= 7;
  return reading;
}

void ReadLine(kk::LineReader& reader, const kk::LineReading& reading, std::string_view line) {
  kk::FieldTexts texts;
  bool point = false;
  try {
    point = reader.Read(line, texts);
  } catch (const kk::ReaderStop& stop) {
    // Only a GSI block is refused, and only with its two numbers.
    Check(reading.format == kk::LineFormat::Gsi);
    Check(stop.ErrorNumber() == kk::err::kUnreadableWord ||
          stop.ErrorNumber() == kk::err::kUnitRefused);
    Check(stop.Column() >= 1 && stop.Column() <= line.size() + 1);
    return;
  } catch (const kk::RuntimeStop&) {
    // The columns of the default layout are all usable.
    Check(false);
  }
  Check(point || reading.format == kk::LineFormat::Gsi);
  if (reading.format == kk::LineFormat::Gsi) {
    for (const std::string_view value : {texts.easting, texts.northing, texts.height}) {
      Check(value.empty() || IsGsiValueText(value));
    }
  }
  if (reading.format != kk::LineFormat::Columns) {
    Check(texts.pointNumber.empty() ||
          (texts.pointNumber.front() != ' ' && texts.pointNumber.back() != ' '));
  }
  if (reading.decimalComma) {
    for (const std::string_view value : {texts.easting, texts.northing, texts.height}) {
      Check(value.find(',') == std::string_view::npos);
    }
  }
  char record[kk::kRecordLineRoom];
  Check(kk::WriteRecordLine(record, texts, kk::OutputFormat::KOR) - record >= 56 + 2);
  Check(kk::WriteRecordLine(record, texts, kk::OutputFormat::ASC) - record >= 48 + 2);
}

// The columns found hold a usable layout, and every point line can be cut
// by it.
void CheckColumns(const std::vector<std::string>& lines) {
  const std::optional<kk::FieldLayout> layout = kk::InferColumns(lines);
  (void)kk::SuggestedReader(lines);
  if (!layout) return;
  Check(layout->pointNumber.first == 1);
  for (const kk::ColumnRange range : {layout->pointNumber, layout->easting, layout->northing}) {
    Check(range.first >= 1 && range.first < range.last);
  }
  for (const std::string& line : lines) {
    (void)kk::ExtractFieldTexts(line, *layout);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kk::LineReading reading = TakeReading(data, size);
  const kk::FieldLayout layout{{1, 10}, {11, 24}, {25, 38}, {39, 48}};
  kk::LineReader reader(layout, reading);
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= content.size() && lines.size() < 200;) {
    const std::size_t end = std::min(content.find('\n', at), content.size());
    lines.emplace_back(content.substr(at, end - at));
    ReadLine(reader, reading, lines.back());
    at = end + 1;
  }
  CheckColumns(lines);
  return 0;
}
