#include "convert/record_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "numbers/fixed_from_text.h"

namespace kk {
namespace {

constexpr std::size_t kPointNumberWidth = 12;
constexpr std::size_t kGap = 3;  // the blanks between point number and easting in KOR

// Copies `count` <= 16 bytes as two copies of a fixed size that may
// overlap, which the compiler makes a few moves (a copy of a varying length
// would be a library call for every line).
void CopyFew(char* to, const char* from, std::size_t count) noexcept {
  if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else {
    for (std::size_t k = 0; k < count; ++k) to[k] = from[k];
  }
}

// KOR: the last 12 characters of 12 blanks and the point number.
char* WriteRightAlignedPointNumber(char* out, std::string_view pointNumber) noexcept {
  std::fill_n(out, kPointNumberWidth, ' ');
  const std::size_t kept = std::min(pointNumber.size(), kPointNumberWidth);
  CopyFew(out + (kPointNumberWidth - kept), pointNumber.data() + pointNumber.size() - kept, kept);
  return out + kPointNumberWidth;
}

// ASC: the first 12 characters of the point number and 12 blanks.
char* WriteLeftAlignedPointNumber(char* out, std::string_view pointNumber) noexcept {
  std::fill_n(out, kPointNumberWidth, ' ');
  CopyFew(out, pointNumber.data(), std::min(pointNumber.size(), kPointNumberWidth));
  return out + kPointNumberWidth;
}

}  // namespace

char* WriteRecordLine(char* out, const FieldTexts& texts, OutputFormat format) noexcept {
  char* at = out;
  if (format == OutputFormat::KOR) {
    at = WriteRightAlignedPointNumber(at, texts.pointNumber);
    at = std::fill_n(at, kGap, ' ');
    at = WriteFixedFromText(at, texts.easting, kKorCoordinatePattern);
    at = WriteFixedFromText(at, texts.northing, kKorCoordinatePattern);
    at = WriteFixedFromText(at, texts.height, kKorHeightPattern);
  } else {
    at = WriteLeftAlignedPointNumber(at, texts.pointNumber);
    at = WriteFixedFromText(at, texts.easting, kAscValuePattern);
    at = WriteFixedFromText(at, texts.northing, kAscValuePattern);
    at = WriteFixedFromText(at, texts.height, kAscValuePattern);
  }
  *at++ = '\r';
  *at++ = '\n';
  return at;
}

}  // namespace kk
