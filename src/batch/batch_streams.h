#pragma once
// What the batch mode needs of the process around it, wired by main from the
// platform: the two standard streams, whether standard error is a terminal,
// a clock, whether the shell left wildcards to the program, and the language
// of the messages.

#include <cstdint>
#include <functional>
#include <string_view>

#include "messages/messages.h"

namespace kk {

struct BatchStreams {
  // Each writes all of its bytes; false when the stream refused them.
  std::function<bool(std::string_view)> writeOutput;
  std::function<bool(std::string_view)> writeError;
  bool errorIsTerminal = false;
  // The width of the terminal on standard error now, in columns; 0 when unknown.
  std::function<int()> errorColumns;
  // Milliseconds of a clock that never goes back.
  std::function<std::int64_t()> milliseconds;
  // The shell passes "*" and "?" on unexpanded (Windows): the program lists them.
  bool expandWildcards = false;
  // Every line on either stream is in this table's language.
  const Messages* texts = &kEnglishMessages;
};

}  // namespace kk
