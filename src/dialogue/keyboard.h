#pragma once
// Keyboard entry: single keys without echo, and prompted entries typed on one
// line with a small line editor.

#include <cstdint>
#include <string>
#include <string_view>

#include "keys/key.h"
#include "screen/text_screen.h"

namespace kk {

class Keyboard {
 public:
  Keyboard(TextScreen& screen, KeySource& keys) : screen_(screen), keys_(keys) {}

  // Reads keys until Enter, echoing and editing at the cursor; at most 255
  // characters. Keys without a character, other than the Left arrow, are
  // ignored. The cursor is shown during the entry. `typed` stands in the
  // line already, echoed, as if its keys had been typed.
  std::string EditLine(std::string_view typed = {});
  // Writes the prompt, runs EditLine, a NewLine if `lineEnd`, and returns the
  // whole entry line.
  std::string PromptLine(std::string_view prompt, bool lineEnd, std::string_view typed = {});
  // As PromptLine, but returns the first text field of the line.
  std::string PromptText(std::string_view prompt, bool lineEnd, std::string_view typed = {});
  // The character code of the next keystroke as a one-byte text; no echo.
  std::string ReadKey();

 private:
  TextScreen& screen_;
  KeySource& keys_;
};

// The one-byte text ReadKey answers with for the key with `code`.
std::string KeyText(std::uint8_t code);

// The first text field of an entry line: blanks skipped, then a quoted text
// or everything up to the first comma.
std::string TakeTextField(std::string_view line);

// Code page 437 upper-casing of answer keys; same length as the input.
std::string UpperCase(std::string_view text);

}  // namespace kk
