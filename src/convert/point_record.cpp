/*
 * Cuts fields out of a line by 1-based inclusive column ranges, either range by range or through
 * offsets that FieldCuts works out once per layout. Both ways share the same range check and the
 * same clipping at the line's end. The results are views into the line, so they hold only as long
 * as its characters do.
 */
#include "convert/point_record.h"

#include <algorithm>
#include <cstdint>

#include "base/runtime_stop.h"

namespace kk {
namespace {

// Bounds are typed 16-bit values, and their arithmetic wraps like theirs.
std::int16_t Wrapped(int value) noexcept { return static_cast<std::int16_t>(value); }

std::string_view TrimBlanks(std::string_view text) noexcept {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t begin = 0;
  while (begin < end && text[begin] == ' ') ++begin;
  return {text.data() + begin, end - begin};
}

bool IsIllegal(ColumnRange range) noexcept {
  // A count of 0 passes: 5 to 4 gives an empty field, while 5 to 3 gives -1 and is illegal. The
  // wrap can also turn a far negative count positive: -32768 - 2 + 1 is -32769, which becomes
  // 32767.
  return Wrapped(range.last - range.first + 1) < 0 || range.first < 1;
}

// For a range that is not illegal.
std::size_t Start(ColumnRange range) noexcept { return static_cast<std::size_t>(range.first - 1); }
std::size_t Length(ColumnRange range) noexcept {
  return static_cast<std::size_t>(Wrapped(range.last - range.first + 1));
}

std::string_view CutSpan(std::string_view line, std::size_t start, std::size_t length) noexcept {
  // Without this a start past the end would make the subtraction below wrap to a huge length.
  if (start >= line.size()) return {};
  return {line.data() + start, std::min(length, line.size() - start)};
}

bool HasDigit(std::string_view text) noexcept {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

std::string_view ExtractField(std::string_view line, ColumnRange range, SourceLocation where) {
  if (IsIllegal(range)) RaiseStop(err::kIllegalFunctionCall, where);
  return CutSpan(line, Start(range), Length(range));
}

std::string_view ExtractPointNumber(std::string_view line, ColumnRange range,
                                    SourceLocation where) {
  return TrimBlanks(ExtractField(line, range, where));
}

bool HasHeight(const FieldLayout& layout) noexcept {
  return Wrapped(layout.height.last - layout.height.first) > 0;
}

bool HasCoordinateDigit(std::string_view line, const FieldLayout& layout, SourceLocation where) {
  // The northing is cut only when the easting has no digit, so an illegal northing range raises
  // only then.
  return HasDigit(ExtractField(line, layout.easting, where)) ||
         HasDigit(ExtractField(line, layout.northing, where));
}

FieldTexts ExtractFieldTexts(std::string_view line, const FieldLayout& layout,
                             SourceLocation where) {
  return FieldCuts(layout).Cut(line, where);
}

FieldCuts::FieldCuts(const FieldLayout& layout) noexcept
    : hasHeight_(HasHeight(layout)),
      illegal_(IsIllegal(layout.pointNumber) || IsIllegal(layout.easting) ||
               IsIllegal(layout.northing) || (hasHeight_ && IsIllegal(layout.height))) {
  // The constructor must not raise, so it keeps the flag for Cut and leaves the offsets at 0; a
  // first column of 0 would otherwise become a huge unsigned start.
  if (illegal_) return;
  pointNumber_ = {Start(layout.pointNumber), Length(layout.pointNumber)};
  easting_ = {Start(layout.easting), Length(layout.easting)};
  northing_ = {Start(layout.northing), Length(layout.northing)};
  if (hasHeight_) height_ = {Start(layout.height), Length(layout.height)};
}

FieldTexts FieldCuts::Cut(std::string_view line, SourceLocation where) const {
  if (illegal_) RaiseStop(err::kIllegalFunctionCall, where);
  FieldTexts texts;
  texts.pointNumber = TrimBlanks(CutSpan(line, pointNumber_.start, pointNumber_.length));
  texts.easting = CutSpan(line, easting_.start, easting_.length);
  texts.northing = CutSpan(line, northing_.start, northing_.length);
  if (hasHeight_) texts.height = CutSpan(line, height_.start, height_.length);
  return texts;
}

bool HasCoordinateDigit(const FieldTexts& texts) noexcept {
  return HasDigit(texts.easting) || HasDigit(texts.northing);
}

}  // namespace kk
