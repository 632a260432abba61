// Random bytes and random layouts through the line reader, the field
// extraction, the number parser and the record formatter. Any crash, endless
// loop or broken promise below is a fault.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/runtime_stop.h"
#include "convert/conversion_job.h"
#include "convert/point_record.h"
#include "convert/record_format.h"
#include "files/text_files.h"
#include "numbers/parse_number.h"
#include "support/memory_file_system.h"
#include "support/record_reference.h"

namespace {

std::int16_t TakeBound(const std::uint8_t*& data, std::size_t& size) {
  if (size < 2) return 0;
  const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | data[1] << 8));
  data += 2;
  size -= 2;
  return value;
}

// Bounds near the line lengths matter most; the raw 16-bit values reach the
// wrapping arithmetic.
kk::ColumnRange TakeRange(const std::uint8_t*& data, std::size_t& size) {
  return {TakeBound(data, size), TakeBound(data, size)};
}

void Check(bool promise) {
  if (!promise) std::abort();
}

// The record line of the two steps, and the same line written straight
// from the input line, as the pass writes it.
void FormatAndCheck(const std::string& input, const kk::FieldLayout& layout,
                    const kk::test::PointRecord& record, kk::OutputFormat format) {
  const std::string line = kk::test::FormatRecordLine(record, format);
  Check(line.size() >= (format == kk::OutputFormat::KOR ? 56u : 48u));
  Check(kk::test::PointLine(input, layout, format) == line);
}

void ConvertLine(const std::string& line, const kk::FieldLayout& layout) {
  kk::test::PointRecord record;
  try {
    record = kk::test::ExtractPointRecord(line, layout);
  } catch (const kk::RuntimeStop& stop) {
    Check(stop.ErrorNumber() == kk::err::kIllegalFunctionCall);
    int directStop = 0;
    try {
      kk::test::PointLine(line, layout, kk::OutputFormat::KOR);
    } catch (const kk::RuntimeStop& again) {
      directStop = again.ErrorNumber();
    }
    Check(directStop == stop.ErrorNumber());
    return;
  }
  FormatAndCheck(line, layout, record, kk::OutputFormat::KOR);
  FormatAndCheck(line, layout, record, kk::OutputFormat::ASC);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kk::FieldLayout layout;
  layout.pointNumber = TakeRange(data, size);
  layout.easting = TakeRange(data, size);
  layout.northing = TakeRange(data, size);
  layout.height = TakeRange(data, size);
  const std::string content(reinterpret_cast<const char*>(data), size);

  // The number parser on the raw bytes.
  (void)kk::ParseNumber(content);

  kk::test::MemoryFileSystem fileSystem;
  fileSystem.AddFile("IN", content);
  kk::TextFiles files(fileSystem);
  files.OpenFile("IN", 1, kk::FileMode::ForInput);
  std::size_t lines = 0;
  bool overlong = false;
  while (!files.AtEnd(1)) {
    std::string line;
    try {
      line = files.ReadLine(1);
    } catch (const kk::RuntimeStop& stop) {
      // Only an overlong line may stop a read that AtEnd allowed.
      Check(stop.ErrorNumber() == kk::err::kStringTooLong);
      overlong = true;
      break;
    }
    Check(line.size() <= 32750);
    Check(++lines <= size + 1);  // every line consumes at least one byte
    ConvertLine(line, layout);
    (void)kk::ParseNumber(line);
  }
  // At the end, a further read is always "input past end".
  if (!overlong) {
    bool pastEnd = false;
    try {
      (void)files.ReadLine(1);
    } catch (const kk::RuntimeStop& stop) {
      pastEnd = stop.ErrorNumber() == kk::err::kInputPastEnd;
    }
    Check(pastEnd);
  }
  files.CloseAll();
  return 0;
}
