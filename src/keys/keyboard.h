#pragma once
// Keyboard entry: single keys without echo, and prompted entries typed on one
// line with a small line editor.

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/text_screen.h"

namespace kk {

// One keystroke: its code page 437 character code (0 for keys without a
// character) and whether it is the Left arrow key.
struct Key {
  std::uint8_t code = 0;
  bool leftArrow = false;
  friend bool operator==(const Key&, const Key&) = default;
};

inline constexpr Key kLeftArrowKey{0, true};

// Where keys come from. NextKey blocks until a key is there; it throws
// InputClosed when no key will ever come, and Interrupted on a signal.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key NextKey() = 0;
};

class Keyboard {
 public:
  Keyboard(TextScreen& screen, KeySource& keys) : screen_(screen), keys_(keys) {}

  // Reads keys until Enter, echoing and editing at the cursor; at most 255
  // characters. The cursor is shown during the entry.
  std::string EditLine();
  // Writes the prompt, runs EditLine, a NewLine if `lineEnd`, and returns the
  // first text field of the line.
  std::string PromptText(std::string_view prompt, bool lineEnd);
  // As PromptText, but returns ParseNumber of the entry line.
  double PromptNumber(std::string_view prompt, bool lineEnd);
  // The character code of the next keystroke as a one-byte text; no echo.
  std::string ReadKey();

 private:
  TextScreen& screen_;
  KeySource& keys_;
};

// The first text field of an entry line: blanks skipped, then a quoted text
// or everything up to the first comma.
std::string TakeTextField(std::string_view line);

// Code page 437 upper-casing of answer keys; same length as the input.
std::string UpperCase(std::string_view text);

}  // namespace kk
