// Random bytes and random layouts through the line reader, the field
// extraction, the number parser and the record formatter. Any crash, endless
// loop or broken promise below is a fault.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/runtime_stop.h"
#include "convert/conversion_job.h"
#include "convert/point_record.h"
#include "convert/record_format.h"
#include "files/file_system.h"
#include "files/text_files.h"
#include "numbers/parse_number.h"

namespace {

// One read-only file held in memory: the fuzz input.
class MemoryFileSystem final : public kk::FileSystem {
 public:
  explicit MemoryFileSystem(std::string content) : content_(std::move(content)) {}

  kk::OpenResult Open(const std::string& path, kk::OpenIntent intent) override {
    if (path != "IN" || intent != kk::OpenIntent::Read) return {-1, kk::err::kFileNotFound};
    return {3, 0};
  }
  kk::TransferResult ReadAt(kk::FileHandle, char* buffer, std::size_t size,
                            std::uint64_t offset) override {
    if (offset >= content_.size()) return {0, 0};
    const std::size_t count = std::min<std::size_t>(size, content_.size() - offset);
    std::memcpy(buffer, content_.data() + offset, count);
    return {count, 0};
  }
  kk::TransferResult WriteAt(kk::FileHandle, const char*, std::size_t, std::uint64_t) override {
    return {0, kk::err::kBadFileMode};
  }
  kk::FileFacts Describe(kk::FileHandle) override {
    kk::FileFacts facts;
    facts.identity = {1, 1};
    facts.kind = kk::FileKind::Regular;
    facts.length = content_.size();
    return facts;
  }
  int SetLength(kk::FileHandle, std::uint64_t) override { return 0; }
  int Close(kk::FileHandle) override { return 0; }
  kk::FileKind KindOf(const std::string& path) override {
    return path == "IN" ? kk::FileKind::Regular : kk::FileKind::Missing;
  }
  bool ListFolder(const std::string&, std::vector<std::string>& names) override {
    names = {"IN"};
    return true;
  }

 private:
  std::string content_;
};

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
                    const kk::PointRecord& record, kk::OutputFormat format) {
  const std::string line = kk::FormatRecordLine(record, format);
  Check(line.size() >= (format == kk::OutputFormat::KOR ? 56u : 48u));
  std::string direct;
  kk::FormatPointLineInto(direct, input, layout, format);
  Check(direct == line);
}

void ConvertLine(const std::string& line, const kk::FieldLayout& layout) {
  kk::PointRecord record;
  try {
    record = kk::ExtractPointRecord(line, layout);
  } catch (const kk::RuntimeStop& stop) {
    Check(stop.ErrorNumber() == kk::err::kIllegalFunctionCall);
    std::string direct;
    int directStop = 0;
    try {
      kk::FormatPointLineInto(direct, line, layout, kk::OutputFormat::KOR);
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

  MemoryFileSystem fileSystem(content);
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
