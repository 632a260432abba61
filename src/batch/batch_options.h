#pragma once
// The batch mode's command line: what to convert and how, settled before any
// file is touched. Pure: it is given the arguments and gives the options or
// the one line that refuses them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_job.h"
#include "messages/messages.h"

namespace kk {

// What an output file that exists already gets.
enum class ExistingOutput { Refuse, Overwrite, Append };

struct BatchOptions {
  bool ruler = false;  // --ruler: the column preview as text, nothing converted
  // The format, the layout and the line choices of every file's conversion;
  // the names and the write mode are each file's own.
  ConversionJob conversion;
  bool inferColumns = false;  // --columns auto: each input's columns found from its lines
  ExistingOutput existing = ExistingOutput::Refuse;
  std::optional<std::string> output;  // --output, as given
  bool quiet = false;
  std::vector<std::string> inputs;  // as given, in their order
};

struct BatchParse {
  std::optional<BatchOptions> options;
  std::string refusal;  // one line naming the problem, when options is empty
};

// True when the arguments ask for the batch mode: one of them is one of its
// options (before a "--"), and neither --help nor --version (nor -h, -V) is
// given.
bool IsBatchCall(std::span<const std::string_view> arguments);

// Reads the batch mode's arguments (after the program name). Options may
// stand anywhere before "--"; every argument that is no option is an input.
// Refused: an unknown option, an option given twice, a missing value, no or
// both formats, none or more than one of --columns, --gsi and --separator
// (and what ChooseReading refuses), a malformed --columns, a first, second or third
// range whose last column is not greater than its first, --overwrite with
// --append, --output with other than one input, no input, and --ruler with
// anything but one input.
// The refusal is in the language of `texts`.
BatchParse ParseBatchArguments(std::span<const std::string_view> arguments, const Messages& texts);

}  // namespace kk
