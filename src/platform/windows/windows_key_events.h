#pragma once
// The keys a console key event types. Pure: the event's fields are copied
// into ConsoleKeyEvent by the caller, so the rules build and are tested
// everywhere.

#include <cstdint>
#include <deque>

#include "keys/key.h"
#include "platform/windows/windows_text.h"

namespace kk {

// The fields of a console key event that decide the keys.
struct ConsoleKeyEvent {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;  // one UTF-16 unit; 0 for a key without a character
  std::uint32_t controlState = 0;
};

// The virtual-key codes and control-state flags the rules look at, with the
// values the console reports.
namespace vk {
inline constexpr std::uint16_t kClear = 0x0C;  // keypad 5 without Num Lock
inline constexpr std::uint16_t kMenu = 0x12;   // Alt
inline constexpr std::uint16_t kEscape = 0x1B;
inline constexpr std::uint16_t kPageUp = 0x21;
inline constexpr std::uint16_t kPageDown = 0x22;
inline constexpr std::uint16_t kEnd = 0x23;
inline constexpr std::uint16_t kHome = 0x24;
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kInsert = 0x2D;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t kNumpad0 = 0x60;
inline constexpr std::uint16_t kNumpad9 = 0x69;
inline constexpr std::uint16_t kF1 = 0x70;
inline constexpr std::uint16_t kF24 = 0x87;
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;  // the grey keys beside the main block
}  // namespace vk

// Turns key events into keys as a terminal on Linux would type them:
// characters by their code page 437 code ("¿" for one it lacks), Enter 13,
// Backspace 8, Esc 27, the Left arrow as itself, the cursor, editing and
// function keys as code 0. Keys a terminal sends nothing for (Shift, Ctrl,
// Alt, the lock keys, a dead accent key, media keys) type nothing; nor do
// the keypad digits of an Alt+number entry, whose character comes with the
// release of Alt.
class ConsoleKeyTranslator {
 public:
  // Appends the keys `event` types, in order.
  void Translate(const ConsoleKeyEvent& event, std::deque<Key>& keys);

 private:
  void TranslateCharacter(char16_t unit, int times, std::deque<Key>& keys);

  Utf16Joiner joiner_;
};

}  // namespace kk
