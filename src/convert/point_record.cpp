#include "convert/point_record.h"

#include <cstdint>

#include "base/runtime_stop.h"

namespace kk {
namespace {

// Bounds are typed 16-bit values, and their arithmetic wraps like theirs.
std::int16_t Wrapped(int value) noexcept { return static_cast<std::int16_t>(value); }

std::string_view TrimBlanks(std::string_view text) noexcept {
  const auto last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return {};
  text = text.substr(0, last + 1);
  return text.substr(text.find_first_not_of(' '));
}

bool HasDigit(std::string_view text) noexcept {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

std::string_view ExtractField(std::string_view line, ColumnRange range, SourceLocation where) {
  const std::int16_t length = Wrapped(range.last - range.first + 1);
  if (length < 0 || range.first < 1) RaiseStop(err::kIllegalFunctionCall, where);
  const auto start = static_cast<std::size_t>(range.first - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(length));
}

std::string_view ExtractPointNumber(std::string_view line, ColumnRange range,
                                    SourceLocation where) {
  return TrimBlanks(ExtractField(line, range, where));
}

bool HasHeight(const FieldLayout& layout) noexcept {
  return Wrapped(layout.height.last - layout.height.first) > 0;
}

bool HasCoordinateDigit(std::string_view line, const FieldLayout& layout, SourceLocation where) {
  return HasDigit(ExtractField(line, layout.easting, where)) ||
         HasDigit(ExtractField(line, layout.northing, where));
}

FieldTexts ExtractFieldTexts(std::string_view line, const FieldLayout& layout,
                             SourceLocation where) {
  FieldTexts texts;
  texts.pointNumber = ExtractPointNumber(line, layout.pointNumber, where);
  texts.easting = ExtractField(line, layout.easting, where);
  texts.northing = ExtractField(line, layout.northing, where);
  if (HasHeight(layout)) texts.height = ExtractField(line, layout.height, where);
  return texts;
}

bool HasCoordinateDigit(const FieldTexts& texts) noexcept {
  return HasDigit(texts.easting) || HasDigit(texts.northing);
}

}  // namespace kk
