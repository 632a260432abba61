#pragma once
// The fields of a file found from its point lines, never guessed: the
// layout of `--columns auto`, and the fields the ruler suggests.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_job.h"

namespace kk {

// How many of a file's first lines the layout is found from.
inline constexpr int kInferenceLines = 200;

// A line with three runs of digits or more: one that may hold a point.
bool IsPointLine(std::string_view line) noexcept;

// A text that is a number, blanks and tabs around it aside: an optional sign,
// then digits, points and commas, one digit at least.
bool IsNumberText(std::string_view text) noexcept;

// The 0-based fields of the point number, the easting, the northing and the
// height (nullopt: none) among the fields of every row: the first field is
// the point number, the next three that hold numbers (on every row a number
// or nothing, on one row at least a number) are the coordinates. None when
// fewer than two fields after the first hold numbers.
struct ChosenFields {
  std::size_t pointNumber = 0;
  std::size_t easting = 0;
  std::size_t northing = 0;
  std::optional<std::size_t> height;
};
std::optional<ChosenFields> ChooseFields(std::span<const std::vector<std::string_view>> rows,
                                         std::size_t fieldCount);

// The columns the point lines among `lines` share: the columns blank on
// every point line separate the fields, and ChooseFields picks them. The
// point number's range runs from column 1 over the blanks behind it (but
// the last, before a one-column easting); a number's from the column after
// the field before it (or after the point number's range) to its own last
// column. So each holds its field and blanks alone on every point line, and
// has two columns at least. None when there is no point line or no such
// layout.
std::optional<FieldLayout> InferColumns(std::span<const std::string> lines);

// The layout in the form --columns takes: "1-10,11-24,25-38,39-48", and
// without height three ranges.
std::string ColumnsText(const FieldLayout& layout);

}  // namespace kk
