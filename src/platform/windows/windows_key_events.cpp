#include "platform/windows/windows_key_events.h"

namespace kk {
namespace {

constexpr char32_t kLineFeed = 10;
constexpr char32_t kDelete = 0x7F;
constexpr Key kNoCharacter{0, false};

// The cursor and editing keys; with Num Lock off the keypad keys are these.
bool IsCursorOrEditKey(std::uint16_t key) noexcept {
  return key == vk::kClear || (key >= vk::kPageUp && key <= vk::kDown) || key == vk::kInsert ||
         key == vk::kDelete;
}

// The keys for which a terminal sends an escape sequence.
bool IsCursorEditOrFunctionKey(std::uint16_t key) noexcept {
  return IsCursorOrEditKey(key) || (key >= vk::kF1 && key <= vk::kF24);
}

// A keypad key pressed while Alt alone is held: a digit of an Alt+number
// entry, with Num Lock on or off.
bool IsAltNumberDigit(const ConsoleKeyEvent& event) noexcept {
  const bool altAlone = (event.controlState & vk::kLeftAltPressed) != 0 &&
                        (event.controlState & (vk::kLeftCtrlPressed | vk::kRightCtrlPressed)) == 0;
  if (!altAlone || (event.controlState & vk::kEnhancedKey) != 0) return false;
  const std::uint16_t key = event.virtualKey;
  return (key >= vk::kNumpad0 && key <= vk::kNumpad9) || IsCursorOrEditKey(key);
}

// The code a typed character gives, with the two a Linux terminal's keys
// also agree on: Ctrl+Backspace (DEL) erases, Ctrl+Enter (LF) ends the entry.
std::uint8_t CodeForCharacter(char32_t codePoint) noexcept {
  if (codePoint == kDelete) return kBackspaceCode;
  if (codePoint == kLineFeed) return kEnterCode;
  return Cp437KeyCode(codePoint);
}

void Repeat(Key key, int times, std::deque<Key>& keys) {
  for (int k = 0; k < times; ++k) keys.push_back(key);
}

}  // namespace

void ConsoleKeyTranslator::Translate(const ConsoleKeyEvent& event, std::deque<Key>& keys) {
  const int times = event.repeatCount == 0 ? 1 : event.repeatCount;
  if (!event.keyDown) {
    // The release of Alt brings the character of an Alt+number entry.
    if (event.virtualKey == vk::kMenu && event.character != 0) {
      TranslateCharacter(event.character, 1, keys);
    }
    return;
  }
  if (event.character != 0) {
    TranslateCharacter(event.character, times, keys);
  } else if (IsAltNumberDigit(event)) {
    return;
  } else if (event.virtualKey == vk::kEscape) {
    // Some consoles (Wine's among them) give Esc its key but not its character.
    Repeat(Key{kEscCode, false}, times, keys);
  } else if (event.virtualKey == vk::kLeft) {
    Repeat(kLeftArrowKey, times, keys);
  } else if (IsCursorEditOrFunctionKey(event.virtualKey)) {
    Repeat(kNoCharacter, times, keys);
  }
}

void ConsoleKeyTranslator::TranslateCharacter(char16_t unit, int times, std::deque<Key>& keys) {
  // A character beyond U+FFFF comes as two events, one for each half.
  const std::optional<char32_t> codePoint = joiner_.Feed(unit);
  if (!codePoint) return;
  Repeat(Key{CodeForCharacter(*codePoint), false}, times, keys);
}

}  // namespace kk
