/*
 * Proposes the command line options that would read a file, judged by the lines it is given.
 * SuggestedReader tries the readers in a fixed order and returns the first that fits: GSI, then a
 * separator character, then fixed columns, then runs of blanks. The separator and column attempts
 * look at point lines alone, leave the choice of fields to ChooseFields, and add --decimal-comma
 * when a chosen number has a comma between digits.
 */
#include "batch/reader_suggestion.h"

#include <optional>
#include <string_view>
#include <vector>

#include "batch/column_inference.h"
#include "convert/decimal_comma.h"
#include "convert/delimited_fields.h"
#include "convert/gsi_block.h"
#include "convert/line_reader.h"

namespace kk {
namespace {

bool IsBlankLine(std::string_view line) noexcept {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Blank lines are passed over, but one other line without the GSI shape rules the format out.
// Lines that are all blank do not count as GSI.
bool IsGsiFile(std::span<const std::string> lines) {
  bool any = false;
  for (const std::string& line : lines) {
    if (IsBlankLine(line)) continue;
    if (!HasGsiShape(line)) return false;
    any = true;
  }
  return any;
}

// Gives the spelling that ReadSeparator takes back, so the suggestion can be used as an option's
// value.
std::string SeparatorName(FieldSeparator separator) {
  if (separator.blankRuns) return "blank";
  if (separator.character == '\t') return "tab";
  return std::string(1, separator.character);
}

bool HasCommaBetweenDigitsIn(std::span<const std::vector<std::string_view>> rows,
                             std::span<const std::size_t> fields) {
  for (const std::vector<std::string_view>& row : rows) {
    for (const std::size_t field : fields) {
      if (field < row.size() && HasCommaBetweenDigits(row[field])) return true;
    }
  }
  return false;
}

std::string DecimalCommaIfAny(std::span<const std::vector<std::string_view>> rows,
                              const ChosenFields& chosen) {
  std::vector<std::size_t> numbers = {chosen.easting, chosen.northing};
  if (chosen.height) numbers.push_back(*chosen.height);
  return HasCommaBetweenDigitsIn(rows, numbers) ? " --decimal-comma" : "";
}

// The --separator and --fields that read the point lines, when every point
// line holds the separator (outside quotes) and the fields give a layout.
std::optional<std::string> SeparatedFields(std::span<const std::string> lines,
                                           FieldSeparator separator) {
  FieldSplitter splitter(separator);
  std::vector<std::vector<std::string>> split;
  for (const std::string& line : lines) {
    if (!IsPointLine(line)) continue;
    const auto fields = splitter.Split(line);
    // A point number, an easting and a northing need three fields, so a single point line with
    // fewer rules this separator out.
    if (fields.size() < 3) return std::nullopt;
    split.emplace_back(fields.begin(), fields.end());
  }
  // The views in `rows` point into the strings of `split`, which must stay unchanged while `rows`
  // is in use.
  std::vector<std::vector<std::string_view>> rows;
  std::size_t fieldCount = 0;
  for (const std::vector<std::string>& fields : split) {
    rows.emplace_back(fields.begin(), fields.end());
    // The longest row sets the count; rows with fewer fields count as empty in the missing ones.
    fieldCount = std::max(fieldCount, fields.size());
  }
  const std::optional<ChosenFields> chosen = ChooseFields(rows, fieldCount);
  if (!chosen) return std::nullopt;
  // ChosenFields counts from 0 and --fields from 1. For the line "1;10,5;20,5;3,0" and the
  // separator ";" the text is "--separator ; --fields 1,2,3,4 --decimal-comma".
  std::string text = "--separator " + SeparatorName(separator) + " --fields " +
                     std::to_string(chosen->pointNumber + 1) + "," +
                     std::to_string(chosen->easting + 1) + "," +
                     std::to_string(chosen->northing + 1);
  if (chosen->height) text += "," + std::to_string(*chosen->height + 1);
  // A comma that separates is no decimal mark.
  if (separator.blankRuns || separator.character != ',') text += DecimalCommaIfAny(rows, *chosen);
  return text;
}

// Cuts the three number ranges out of each point line again, only to learn whether a decimal comma
// occurs in them.
std::string SuggestedColumns(std::span<const std::string> lines, const FieldLayout& layout) {
  std::vector<std::vector<std::string_view>> rows;
  for (const std::string& line : lines) {
    if (!IsPointLine(line)) continue;
    const std::string_view view = line;
    std::vector<std::string_view>& row = rows.emplace_back();
    const ColumnRange ranges[] = {layout.easting, layout.northing, layout.height};
    for (const ColumnRange range : ranges) {
      // Ranges count from 1. A first column of 0 would turn into the largest size_t, which lies
      // past every line and gives an empty text.
      const auto first = static_cast<std::size_t>(range.first - 1);
      row.push_back(first < view.size()
                        ? view.substr(first, static_cast<std::size_t>(range.last - range.first + 1))
                        : std::string_view{});
    }
  }
  // Positions within each row built above, not fields of the file: easting, northing, height.
  const std::size_t numbers[] = {0, 1, 2};
  return "--columns " + ColumnsText(layout) +
         (HasCommaBetweenDigitsIn(rows, numbers) ? " --decimal-comma" : "");
}

}  // namespace

std::string SuggestedReader(std::span<const std::string> lines) {
  // The readers of words and fields pass over a UTF-8 byte order mark before
  // the first line; fixed columns count it.
  std::vector<std::string> unmarked(lines.begin(), lines.end());
  if (!unmarked.empty() && unmarked.front().starts_with(kByteOrderMark)) {
    unmarked.front().erase(0, kByteOrderMark.size());
  }
  if (IsGsiFile(unmarked)) return "--gsi";
  // The order decides when several would fit. The comma comes last because it may also be a
  // decimal mark in a file that another character separates.
  for (const char character : {'\t', ';', '|', ','}) {
    if (std::optional<std::string> text = SeparatedFields(unmarked, {character, false})) {
      return *text;
    }
  }
  if (const std::optional<FieldLayout> layout = InferColumns(lines)) {
    return SuggestedColumns(lines, *layout);
  }
  // Reached when the point lines share no usable blank columns. "1 100 5" and "10 20 30" leave
  // only column 6 blank on both, which makes two fields, yet split at blanks each has three, so
  // the text is "--separator blank --fields 1,2,3".
  if (std::optional<std::string> text = SeparatedFields(unmarked, {' ', true})) return *text;
  // An empty text tells the caller that no reader fitted.
  return {};
}

}  // namespace kk
