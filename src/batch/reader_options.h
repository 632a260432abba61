#pragma once
// The options that choose how the batch mode reads an input's lines:
// --columns (ranges, or "auto"), --gsi, --separator with --fields, and
// --decimal-comma. Pure: given what the command line held, they give the
// reading or the refusal.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/conversion_job.h"
#include "messages/messages.h"

namespace kk {

// The value --columns takes for columns the program finds itself.
inline constexpr std::string_view kColumnsAuto = "auto";

// What the command line gave of these options, values as given.
struct ReaderArguments {
  std::optional<std::string> columns;
  bool gsi = false;
  std::optional<std::string> separator;
  std::optional<std::string> fields;
  bool decimalComma = false;
};

// What they choose. `readColumns` asks the caller to read --columns' ranges
// into the layout; `inferColumns` that each input's columns are found from
// its first lines.
struct ReaderChoice {
  LineReading reading;
  bool readColumns = false;
  bool inferColumns = false;
};

// Exactly one of --columns, --gsi and --separator; --fields with
// --separator and only then; --decimal-comma with --columns or --separator,
// but not --separator ",". Returns "" with `choice` set, or the refusal in
// the language of `texts`.
std::string ChooseReading(const ReaderArguments& given, ReaderChoice& choice,
                          const Messages& texts);

// "C" (one character, neither a digit nor a double quote), "tab" or "blank".
std::string ReadSeparator(std::string_view value, FieldSeparator& separator, const Messages& texts);

// Three or four field numbers from 1 to 65535, separated by commas: the
// point number's, the easting's, the northing's and the height's.
std::string ReadFieldNumbers(std::string_view value, std::array<std::uint16_t, 4>& fields,
                             const Messages& texts);

}  // namespace kk
