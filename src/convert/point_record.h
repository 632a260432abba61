#pragma once
// Cutting the fields of a point out of an input line.

#include <cstddef>
#include <string_view>

#include "base/source_location.h"
#include "convert/conversion_job.h"
#include "convert/field_texts.h"

namespace kk {

// The characters of `line` from column range.first on, at most
// last - first + 1 of them (16-bit arithmetic that wraps); raises 5 when that
// count is negative or first < 1.
std::string_view ExtractField(std::string_view line, ColumnRange range,
                              SourceLocation where = SourceLocation::current());

// The point number's field without the blanks around it.
std::string_view ExtractPointNumber(std::string_view line, ColumnRange range,
                                    SourceLocation where = SourceLocation::current());

// False when the height's range has fewer than two columns (16-bit
// arithmetic that wraps): the height is then 0 and its field not read.
bool HasHeight(const FieldLayout& layout) noexcept;

// True when the easting or the northing field of `line` holds a digit: a
// line without one (a header, an empty line, a station record) names no point.
bool HasCoordinateDigit(std::string_view line, const FieldLayout& layout,
                        SourceLocation where = SourceLocation::current());

// The four texts of one input line by the layout: the point number without
// its blanks at both ends, the number fields as cut, and an empty height when
// the layout has none.
FieldTexts ExtractFieldTexts(std::string_view line, const FieldLayout& layout,
                             SourceLocation where = SourceLocation::current());

// A layout's column ranges turned into offsets once, for a reader that cuts
// every line of a file by the same layout.
class FieldCuts {
 public:
  explicit FieldCuts(const FieldLayout& layout) noexcept;

  // What ExtractFieldTexts(line, layout, where) returns, raising what it
  // raises.
  FieldTexts Cut(std::string_view line, SourceLocation where = SourceLocation::current()) const;

 private:
  struct Span {
    std::size_t start = 0;
    std::size_t length = 0;
  };

  Span pointNumber_;
  Span easting_;
  Span northing_;
  Span height_;
  bool hasHeight_ = false;
  bool illegal_ = false;  // a range that is read raises 5
};

// True when the easting or the northing text holds a digit.
bool HasCoordinateDigit(const FieldTexts& texts) noexcept;

}  // namespace kk
