#pragma once
// A KeySource that plays back a fixed script of keys, for tests of the line
// editor and the dialogues.

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "keys/key.h"

namespace kk::test {

inline constexpr Key kEnterKey{kEnterCode, false};
inline constexpr Key kEscKey{kEscCode, false};
inline constexpr Key kBackspaceKey{kBackspaceCode, false};
inline constexpr Key kLeftKey = kLeftArrowKey;
// A key without a character: a function key, an arrow other than Left.
inline constexpr Key kNoCharacterKey{0, false};

// One piece of a script: a text, whose every byte is one key with that code
// page 437 code, or a single key. Implicit, so that a script reads as a list:
// {"abc", kBackspaceKey, "d", kEnterKey}.
class KeyScript {
 public:
  KeyScript(const char* text) : text_(text) {}
  KeyScript(std::string_view text) : text_(text) {}
  KeyScript(const std::string& text) : text_(text) {}
  KeyScript(Key key) : key_(key), isKey_(true) {}

  void AppendTo(std::deque<Key>& keys) const;

 private:
  std::string text_;
  Key key_{};
  bool isKey_ = false;
};

// Plays the script back in order; once it is used up, NextKey throws
// InputClosed, as the terminal's key source does when standard input ends.
class ScriptedKeySource : public KeySource {
 public:
  ScriptedKeySource() = default;
  ScriptedKeySource(std::initializer_list<KeyScript> script) { Add(script); }

  // Appends more keys to the script.
  ScriptedKeySource& Add(std::initializer_list<KeyScript> script);

  Key NextKey() override;

  std::size_t KeysLeft() const noexcept { return keys_.size(); }
  std::size_t KeysTaken() const noexcept { return taken_; }

 private:
  std::deque<Key> keys_;
  std::size_t taken_ = 0;
};

}  // namespace kk::test
