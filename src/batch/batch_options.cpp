#include "batch/batch_options.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/printable_text.h"
#include "batch/reader_options.h"
#include "convert/column_number.h"

namespace kk {
namespace {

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

constexpr std::string_view kEndOfOptions = "--";

bool TakesValue(Flag flag) {
  return flag == Flag::Columns || flag == Flag::Output || flag == Flag::Separator ||
         flag == Flag::Fields;
}

// The option an argument names ("--columns=..." names --columns), if any.
std::optional<Flag> FlagOf(std::string_view argument) {
  const std::string_view name = argument.substr(0, argument.find('='));
  for (const FlagName& known : kFlags) {
    if (known.name != name) continue;
    if (name.size() < argument.size() && !TakesValue(known.flag)) return std::nullopt;
    return known.flag;
  }
  return std::nullopt;
}

std::string_view NameOf(Flag flag) { return kFlags[static_cast<std::size_t>(flag)].name; }

BatchParse Refuse(std::string line) { return {std::nullopt, "koordkonv: " + line + "\n"}; }

std::string_view WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "first-last": the separator is the first "-" behind the first character,
// so that a first column may carry a sign. Each column is read as the
// dialogue reads a typed one; false when a part is missing.
bool ReadRange(std::string_view text, ColumnRange& range) {
  const std::size_t dash = text.find('-', 1);
  if (text.empty() || dash == std::string_view::npos) return false;
  const std::string_view first = WithoutBlanks(text.substr(0, dash));
  const std::string_view last = WithoutBlanks(text.substr(dash + 1));
  if (first.empty() || last.empty()) return false;
  range.first = ColumnFromEntry(first, 0);
  range.last = ColumnFromEntry(last, 0);
  return true;
}

// The three or four ranges of --columns; an empty string, or the refusal.
std::string ReadLayout(std::string_view value, FieldLayout& layout) {
  const std::string shown = PrintableText(value);
  std::array<ColumnRange*, 4> ranges = {&layout.pointNumber, &layout.easting, &layout.northing,
                                        &layout.height};
  std::size_t count = 0;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = std::min(value.find(',', at), value.size());
    if (count == ranges.size() || !ReadRange(value.substr(at, comma - at), *ranges[count])) {
      count = 0;
      break;
    }
    ++count;
    if (comma == value.size()) break;
    at = comma + 1;
  }
  if (count < 3) {
    return "--columns erwartet drei oder vier Bereiche Anfang-Ende, durch Kommas getrennt / "
           "--columns expects three or four ranges first-last, separated by commas: " +
           shown;
  }
  // The dialogue asks these again until the last column lies behind the first.
  const std::array<std::string_view, 3> fields = {"Punktnummer / point number",
                                                  "Rechtswert / easting", "Hochwert / northing"};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (ranges[k]->first >= ranges[k]->last) {
      return "--columns: " + std::string(fields[k]) +
             ": letzte Spalte nicht größer als die erste / last column not greater than the "
             "first: " +
             shown;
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
BatchParse ReadArguments(std::span<const std::string_view> arguments, Seen& seen) {
  BatchOptions options;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string_view argument = arguments[k];
    if (optionsEnded || argument.empty() || argument.front() != '-') {
      options.inputs.emplace_back(argument);
      continue;
    }
    if (argument == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    const std::optional<Flag> flag = FlagOf(argument);
    if (!flag) {
      return Refuse("unbekannte Option / unknown option: " + PrintableText(argument) +
                    " (koordkonv --help)");
    }
    if (seen[*flag]) {
      return Refuse(std::string(NameOf(*flag)) + " zweimal angegeben / given twice");
    }
    seen[*flag] = true;
    if (!TakesValue(*flag)) continue;
    std::string value;
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (k + 1 < arguments.size()) {
      value = arguments[++k];
    } else {
      return Refuse(std::string(NameOf(*flag)) + " ohne Wert / without a value");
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
std::string RulerRefusal(Seen& seen, const BatchOptions& options) {
  for (const FlagName& known : kFlags) {
    if (known.flag != Flag::Ruler && seen[known.flag]) {
      return "--ruler nimmt keine weitere Option / takes no other option: " +
             std::string(known.name);
    }
  }
  if (options.inputs.size() != 1) {
    return "--ruler braucht genau eine Eingabedatei / needs exactly one input file";
  }
  return {};
}

}  // namespace

bool IsBatchCall(std::span<const std::string_view> arguments) {
  bool batch = false;
  for (const std::string_view argument : arguments) {
    if (argument == kEndOfOptions) break;
    if (argument == "--help" || argument == "--version" || argument == "-h" || argument == "-V") {
      return false;
    }
    batch = batch || FlagOf(argument).has_value();
  }
  return batch;
}

BatchParse ParseBatchArguments(std::span<const std::string_view> arguments) {
  Seen seen;
  BatchParse parse = ReadArguments(arguments, seen);
  if (!parse.options) return parse;
  BatchOptions& options = *parse.options;
  if (seen[Flag::Ruler]) {
    options.ruler = true;
    if (std::string refusal = RulerRefusal(seen, options); !refusal.empty()) {
      return Refuse(std::move(refusal));
    }
    return parse;
  }
  if (seen[Flag::Kor] && seen[Flag::Asc]) {
    return Refuse("--kor und --asc schließen einander aus / exclude each other");
  }
  if (!seen[Flag::Kor] && !seen[Flag::Asc]) {
    return Refuse("--kor oder --asc fehlt / --kor or --asc is missing");
  }
  options.format = seen[Flag::Asc] ? OutputFormat::ASC : OutputFormat::KOR;
  ReaderChoice reader;
  if (std::string refusal = ChooseReading(
          {seen.columns, seen[Flag::Gsi], seen.separator, seen.fields, seen[Flag::DecimalComma]},
          reader);
      !refusal.empty()) {
    return Refuse(std::move(refusal));
  }
  options.reading = reader.reading;
  options.inferColumns = reader.inferColumns;
  if (reader.readColumns) {
    if (std::string refusal = ReadLayout(*seen.columns, options.layout); !refusal.empty()) {
      return Refuse(std::move(refusal));
    }
  }
  if (seen[Flag::Overwrite] && seen[Flag::Append]) {
    return Refuse("--overwrite und --append schließen einander aus / exclude each other");
  }
  options.existing = seen[Flag::Overwrite] ? ExistingOutput::Overwrite
                     : seen[Flag::Append]  ? ExistingOutput::Append
                                           : ExistingOutput::Refuse;
  options.skipEverySecondLine = seen[Flag::EverySecondLine];
  options.pointsOnly = seen[Flag::PointsOnly];
  options.quiet = seen[Flag::Quiet];
  if (options.inputs.empty()) return Refuse("keine Eingabedatei / no input file");
  if (options.output && options.inputs.size() > 1) {
    return Refuse("--output braucht genau eine Eingabedatei / needs exactly one input file");
  }
  return parse;
}

}  // namespace kk
