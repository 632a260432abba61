/*
 * Finds the column layout of a fixed-width file from the lines that look like points. InferColumns
 * keeps those lines, marks each column that holds something other than a space on one of them, and
 * cuts the lines at the resulting spans. ChooseFields then picks the point number and the
 * coordinates from the pieces, and the ranges are widened to the left over the blanks.
 * ChooseFields knows nothing of columns, so it works as well on rows split at a separator.
 */
#include "batch/column_inference.h"

#include <algorithm>

#include "convert/point_record.h"

namespace kk {
namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::string_view TrimBlanksAndTabs(std::string_view text) noexcept {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A field holds numbers when every row has a number or nothing in it, and
// one row a number.
bool HoldsNumbers(std::span<const std::vector<std::string_view>> rows, std::size_t field) {
  // Stays false when the field is empty on every row, so that an empty field is not taken for a
  // coordinate.
  bool any = false;
  for (const std::vector<std::string_view>& row : rows) {
    // A row too short to have the field counts as empty there and does not rule the field out.
    const std::string_view text = field < row.size() ? TrimBlanksAndTabs(row[field]) : "";
    if (text.empty()) continue;
    if (!IsNumberText(text)) return false;
    any = true;
  }
  return any;
}

// A run of columns that holds a character on some point line: [first, last], 0-based.
struct Span {
  std::size_t first;
  std::size_t last;
};

// Only a space leaves a column unused; a tab marks it as used. "1  20" and "12 30" together use
// columns 0, 1, 3 and 4, which gives the spans [0,1] and [3,4].
std::vector<Span> FieldSpans(const std::vector<std::string_view>& pointLines) {
  std::size_t width = 0;
  for (const std::string_view line : pointLines) width = std::max(width, line.size());
  std::vector<bool> used(width, false);
  for (const std::string_view line : pointLines) {
    for (std::size_t column = 0; column < line.size(); ++column) {
      if (line[column] != ' ') used[column] = true;
    }
  }
  std::vector<Span> spans;
  for (std::size_t column = 0; column < width; ++column) {
    if (!used[column]) continue;
    // An unused column since the last span starts a new one, so two neighbouring spans have at
    // least one blank column between them.
    if (spans.empty() || spans.back().last + 1 != column) {
      spans.push_back({column, column});
    } else {
      spans.back().last = column;
    }
  }
  return spans;
}

std::int16_t Column(std::size_t zeroBased) noexcept {
  return static_cast<std::int16_t>(zeroBased + 1);
}

// From the column after the field before it to its own last one.
ColumnRange RangeOf(const std::vector<Span>& spans, std::size_t field) {
  // Needs a field before it, so `field` is 1 or more, as ChooseFields picks its coordinates. With
  // the spans [0,1] and [3,4], field 1 gets the range 3-5.
  return {Column(spans[field - 1].last + 1), Column(spans[field].last)};
}

}  // namespace

bool IsPointLine(std::string_view line) noexcept {
  int runs = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    // A run is counted at its first digit. A decimal point splits a number into two runs, so "1
    // 10.5" already counts three.
    if (IsDigit(line[at]) && (at == 0 || !IsDigit(line[at - 1]))) ++runs;
  }
  return runs >= 3;
}

bool IsNumberText(std::string_view text) noexcept {
  text = TrimBlanksAndTabs(text);
  // One sign at most is dropped; a second one fails in the loop, and a sign alone fails for want
  // of a digit. Marks are not counted, so "1,234.5" passes.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digit = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c != '.' && c != ',') {
      return false;
    }
  }
  return digit;
}

std::optional<ChosenFields> ChooseFields(std::span<const std::vector<std::string_view>> rows,
                                         std::size_t fieldCount) {
  std::vector<std::size_t> numbers;
  // Starts behind the point number and stops at the third number field. A field of text between
  // the coordinates is passed over, and number fields after the third are ignored.
  for (std::size_t field = 1; field < fieldCount && numbers.size() < 3; ++field) {
    if (HoldsNumbers(rows, field)) numbers.push_back(field);
  }
  if (numbers.size() < 2) return std::nullopt;
  ChosenFields chosen{0, numbers[0], numbers[1], std::nullopt};
  if (numbers.size() == 3) chosen.height = numbers[2];
  return chosen;
}

std::optional<FieldLayout> InferColumns(std::span<const std::string> lines) {
  std::vector<std::string_view> pointLines;
  for (const std::string& line : lines) {
    if (IsPointLine(line)) pointLines.emplace_back(line);
  }
  const std::vector<Span> spans = FieldSpans(pointLines);
  std::vector<std::vector<std::string_view>> rows;
  for (const std::string_view line : pointLines) {
    std::vector<std::string_view>& row = rows.emplace_back();
    for (const Span& span : spans) {
      row.push_back(line.size() > span.first ? line.substr(span.first, span.last - span.first + 1)
                                             : std::string_view{});
    }
  }
  const std::optional<ChosenFields> chosen = ChooseFields(rows, spans.size());
  // Past this check there are at least three spans, which the uses of spans[0] and spans[1] below
  // rely on. Without point lines there are no spans, and the search ends here.
  if (!chosen) return std::nullopt;
  FieldLayout layout;
  // The point number's range takes the blanks behind it, where a heading
  // above the point numbers may reach further than they do; a one-column
  // easting right behind it keeps the last of them, so that every range has
  // two columns.
  const bool eastingBehind = chosen->easting == 1;
  const bool narrowEasting = eastingBehind && spans[1].first == spans[1].last;
  // The blank between spans puts spans[1].first at 2 or more, so the subtraction cannot wrap.
  // Spans [0,2] and [8,14] give 7, hence 1-8 and an easting of 9-15. With [0,1] and a narrow [5,5]
  // it is 3, hence 1-4 and 5-6.
  const std::size_t pointNumberLast =
      std::max({spans[1].first - (narrowEasting ? 2 : 1), spans[0].last, std::size_t{1}});
  layout.pointNumber = {1, Column(pointNumberLast)};
  layout.easting = RangeOf(spans, chosen->easting);
  if (eastingBehind) {
    // The second case arises when the point number fills column 1 and a one-column easting column
    // 3: the ranges become 1-2 and 2-3 and share the blank between them.
    layout.easting.first =
        Column(pointNumberLast + 1 < spans[1].last ? pointNumberLast + 1 : spans[1].last - 1);
  }
  layout.northing = RangeOf(spans, chosen->northing);
  if (chosen->height) layout.height = RangeOf(spans, *chosen->height);
  return layout;
}

std::string ColumnsText(const FieldLayout& layout) {
  const auto range = [](ColumnRange r) {
    return std::to_string(r.first) + "-" + std::to_string(r.last);
  };
  std::string text =
      range(layout.pointNumber) + "," + range(layout.easting) + "," + range(layout.northing);
  if (HasHeight(layout)) text += "," + range(layout.height);
  return text;
}

}  // namespace kk
