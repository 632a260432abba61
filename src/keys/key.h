#pragma once
// One keystroke, the character codes with a job of their own, and where
// keystrokes come from.

#include <cstdint>

namespace kk {

// One keystroke: its code page 437 character code (0 for keys without a
// character) and whether it is the Left arrow key.
struct Key {
  std::uint8_t code = 0;
  bool leftArrow = false;
  friend bool operator==(const Key&, const Key&) = default;
};

inline constexpr std::uint8_t kBackspaceCode = 8;
inline constexpr std::uint8_t kEnterCode = 13;
inline constexpr std::uint8_t kEscCode = 27;

inline constexpr Key kLeftArrowKey{0, true};

// Where keys come from. NextKey blocks until a key is there; it throws
// InputClosed when no key will ever come, and Interrupted on a signal.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key NextKey() = 0;
  // Drops every key typed so far that has not been taken, without waiting
  // for more. A source that holds no keys typed ahead has nothing to drop.
  virtual void DropTypedKeys() {}
};

}  // namespace kk
