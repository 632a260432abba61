#include "batch/batch_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/call_words.h"
#include "base/printable_text.h"
#include "batch/reader_options.h"
#include "convert/column_number.h"
#include "files/text_files.h"
#include "numbers/parse_number.h"

namespace kk {
namespace {

// The last column a range may name: the longest line a column number can
// reach.
constexpr int kLastColumn = 32767;

// The options that take no value, and those that take one (as the next
// argument or after "=").
enum class Flag {
  Kor,
  Asc,
  EverySecondLine,
  PointsOnly,
  Overwrite,
  Append,
  Quiet,
  Ruler,
  Gsi,
  DecimalComma,
  Columns,
  Output,
  Separator,
  Fields,
  // Not an option: its value sizes both kFlags and Seen::given, so it must stay last.
  Count
};

struct FlagName {
  Flag flag;
  std::string_view name;
};

constexpr std::array<FlagName, static_cast<std::size_t>(Flag::Count)> kFlags = {{
    {Flag::Kor, "--kor"},
    {Flag::Asc, "--asc"},
    {Flag::EverySecondLine, "--every-second-line"},
    {Flag::PointsOnly, "--points-only"},
    {Flag::Overwrite, "--overwrite"},
    {Flag::Append, "--append"},
    {Flag::Quiet, "--quiet"},
    {Flag::Ruler, "--ruler"},
    {Flag::Gsi, "--gsi"},
    {Flag::DecimalComma, "--decimal-comma"},
    {Flag::Columns, "--columns"},
    {Flag::Output, "--output"},
    {Flag::Separator, "--separator"},
    {Flag::Fields, "--fields"},
}};

bool TakesValue(Flag flag) {
  return flag == Flag::Columns || flag == Flag::Output || flag == Flag::Separator ||
         flag == Flag::Fields;
}

// The option an argument names ("--columns=..." names --columns), if any.
std::optional<Flag> FlagOf(std::string_view argument) {
  // Without a "=" find gives npos, and substr then takes the whole argument.
  const std::string_view name = argument.substr(0, argument.find('='));
  for (const FlagName& known : kFlags) {
    if (known.name != name) continue;
    // A value on an option that takes none makes the argument unknown: "--quiet=1" is refused, not
    // read as "--quiet".
    if (name.size() < argument.size() && !TakesValue(known.flag)) return std::nullopt;
    return known.flag;
  }
  return std::nullopt;
}

std::string_view NameOf(Flag flag) { return kFlags[static_cast<std::size_t>(flag)].name; }

BatchParse Refuse(std::string line) { return {std::nullopt, "koordkonv: " + line + "\n"}; }

// Strips blanks at both ends but leaves tabs. For "  12 " first is 2 and the last non-blank is at
// 3, so 3 - 2 + 1 = 2 characters remain.
std::string_view WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The two columns of a range as typed.
struct RangeText {
  std::string_view whole;
  std::string_view first;
  std::string_view last;
};

// "first-last": the separator is the first "-" behind the first character,
// so that a first column may carry a sign. Each column is read as the
// dialogue reads a typed one; false when a part is missing.
bool ReadRange(std::string_view text, ColumnRange& range, RangeText& typed) {
  const std::size_t dash = text.find('-', 1);
  if (text.empty() || dash == std::string_view::npos) return false;
  const std::string_view first = WithoutBlanks(text.substr(0, dash));
  const std::string_view last = WithoutBlanks(text.substr(dash + 1));
  if (first.empty() || last.empty()) return false;
  range.first = ColumnFromEntry(first, 0);
  range.last = ColumnFromEntry(last, 0);
  typed = {WithoutBlanks(text), first, last};
  return true;
}

// A column the conversion can use lies between 1 and the last column a line
// can have; the dialogue's reading of a typed column decides its value.
std::string ColumnRefusal(std::string_view typed, std::string_view field, const RangeText& range,
                          const Messages& texts) {
  const std::string column = PrintableText(typed);
  const std::string shown = PrintableText(range.whole);
  // A number begins with a digit, a sign, a point or a "&H"/"&O" prefix.
  if (typed.find_first_of("0123456789+-.&") != 0) {
    return Fill(texts.columnNotANumber, {"--columns", field, shown, column});
  }
  const double value = std::nearbyint(ParseNumber(typed));
  if (value > kLastColumn) {
    return Fill(texts.columnBeyondLast,
                {"--columns", field, shown, column, std::to_string(kLastColumn)});
  }
  if (!(value >= 1)) return Fill(texts.columnBeforeFirst, {"--columns", field, shown, column});
  return {};
}

// The three or four ranges of --columns; an empty string, or the refusal.
std::string ReadLayout(std::string_view value, FieldLayout& layout, const Messages& texts) {
  const std::string shown = PrintableText(value);
  std::array<ColumnRange*, 4> ranges = {&layout.pointNumber, &layout.easting, &layout.northing,
                                        &layout.height};
  std::array<RangeText, 4> typed{};
  std::size_t count = 0;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = std::min(value.find(',', at), value.size());
    if (count == ranges.size() ||
        !ReadRange(value.substr(at, comma - at), *ranges[count], typed[count])) {
      count = 0;
      break;
    }
    ++count;
    if (comma == value.size()) break;
    at = comma + 1;
  }
  if (count < 3) {
    return Fill(texts.columnsMalformed, {NameOf(Flag::Columns), shown});
  }
  const std::array<std::string_view, 4> fields = {texts.pointNumberField, texts.eastingField,
                                                  texts.northingField, texts.heightField};
  for (std::size_t k = 0; k < count; ++k) {
    for (const std::string_view column : {typed[k].first, typed[k].last}) {
      if (std::string refusal = ColumnRefusal(column, fields[k], typed[k], texts);
          !refusal.empty()) {
        return refusal;
      }
    }
    // The dialogue asks the first three again until the last column lies
    // behind the first; a height that does not is no height there, which a
    // command line refuses instead of writing every height as 0.
    if (!LastAfterFirst(*ranges[k])) {
      return Fill(texts.lastColumnTooSmall, {NameOf(Flag::Columns), fields[k], shown});
    }
  }
  return {};
}

struct Seen {
  std::array<bool, static_cast<std::size_t>(Flag::Count)> given{};
  std::optional<std::string> columns;
  std::optional<std::string> separator;
  std::optional<std::string> fields;
  bool& operator[](Flag flag) { return given[static_cast<std::size_t>(flag)]; }
};

// The options given, in any order; the inputs behind them; or a refusal.
BatchParse ReadArguments(std::span<const std::string_view> arguments, Seen& seen,
                         const Messages& texts) {
  BatchOptions options;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string_view argument = arguments[k];
    // "-" alone is the standard input, as command-line tools take it.
    if (optionsEnded || argument.empty() || argument.front() != '-' || argument == "-") {
      options.inputs.emplace_back(argument);
      continue;
    }
    if (argument == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    const std::optional<Flag> flag = FlagOf(argument);
    if (!flag) {
      return Refuse(Fill(texts.unknownOption, {PrintableText(argument)}));
    }
    if (seen[*flag]) {
      return Refuse(Fill(texts.givenTwice, {NameOf(*flag)}));
    }
    seen[*flag] = true;
    if (!TakesValue(*flag)) continue;
    std::string value;
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (k + 1 < arguments.size()) {
      value = arguments[++k];
    } else {
      return Refuse(Fill(texts.withoutValue, {NameOf(*flag)}));
    }
    switch (*flag) {
      case Flag::Columns:
        seen.columns = std::move(value);
        break;
      case Flag::Separator:
        seen.separator = std::move(value);
        break;
      case Flag::Fields:
        seen.fields = std::move(value);
        break;
      default:
        options.output = std::move(value);
        break;
    }
  }
  return {std::move(options), {}};
}

// The refusal of a --ruler call that asks for more than the preview.
std::string RulerRefusal(Seen& seen, const BatchOptions& options, const Messages& texts) {
  for (const FlagName& known : kFlags) {
    if (known.flag != Flag::Ruler && seen[known.flag]) {
      return Fill(texts.takesNoOtherOption, {NameOf(Flag::Ruler), known.name});
    }
  }
  if (options.inputs.size() != 1) {
    return Fill(texts.needsOneInput, {NameOf(Flag::Ruler)});
  }
  return {};
}

}  // namespace

bool IsBatchCall(std::span<const std::string_view> arguments) {
  bool batch = false;
  for (const std::string_view argument : arguments) {
    if (argument == kEndOfOptions) break;
    if (AsksForHelp(argument) || AsksForVersion(argument)) return false;
    batch = batch || FlagOf(argument).has_value();
  }
  return batch;
}

BatchParse ParseBatchArguments(std::span<const std::string_view> arguments, const Messages& texts) {
  Seen seen;
  BatchParse parse = ReadArguments(arguments, seen, texts);
  if (!parse.options) return parse;
  BatchOptions& options = *parse.options;
  if (seen[Flag::Ruler]) {
    options.ruler = true;
    if (std::string refusal = RulerRefusal(seen, options, texts); !refusal.empty()) {
      return Refuse(std::move(refusal));
    }
    return parse;
  }
  if (seen[Flag::Kor] && seen[Flag::Asc]) {
    return Refuse(Fill(texts.excludeEachOther, {NameOf(Flag::Kor), NameOf(Flag::Asc)}));
  }
  if (!seen[Flag::Kor] && !seen[Flag::Asc]) {
    return Refuse(Fill(texts.oneOfTwoMissing, {NameOf(Flag::Kor), NameOf(Flag::Asc)}));
  }
  options.conversion.outputFormat = seen[Flag::Asc] ? OutputFormat::ASC : OutputFormat::KOR;
  ReaderChoice reader;
  if (std::string refusal = ChooseReading(
          {seen.columns, seen[Flag::Gsi], seen.separator, seen.fields, seen[Flag::DecimalComma]},
          reader, texts);
      !refusal.empty()) {
    return Refuse(std::move(refusal));
  }
  options.conversion.reading = reader.reading;
  options.inferColumns = reader.inferColumns;
  if (reader.readColumns) {
    if (std::string refusal = ReadLayout(*seen.columns, options.conversion.layout, texts);
        !refusal.empty()) {
      return Refuse(std::move(refusal));
    }
  }
  if (seen[Flag::Overwrite] && seen[Flag::Append]) {
    return Refuse(Fill(texts.excludeEachOther, {NameOf(Flag::Overwrite), NameOf(Flag::Append)}));
  }
  options.existing = seen[Flag::Overwrite] ? ExistingOutput::Overwrite
                     : seen[Flag::Append]  ? ExistingOutput::Append
                                           : ExistingOutput::Refuse;
  options.conversion.everySecondLine = seen[Flag::EverySecondLine];
  options.conversion.pointsOnly = seen[Flag::PointsOnly];
  options.quiet = seen[Flag::Quiet];
  if (options.inputs.empty()) return Refuse(std::string(texts.noInput));
  // Standard input ends with its first reading: a second one would find nothing.
  if (std::count(options.inputs.begin(), options.inputs.end(), kStandardStreamName) > 1) {
    return Refuse(std::string(texts.standardInputTwice));
  }
  if (options.output && options.inputs.size() > 1) {
    return Refuse(Fill(texts.needsOneInput, {NameOf(Flag::Output)}));
  }
  return parse;
}

}  // namespace kk
