#include "dialogue/keyboard.h"

#include "base/cp437.h"

namespace kk {
namespace {

constexpr std::size_t kLongestEntry = 255;

bool IsFieldBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Shows the cursor for an entry and gives it back the visibility it had
// before, also when the entry ends by an exception (the input closed, a
// signal).
class CursorShownDuringEntry {
 public:
  explicit CursorShownDuringEntry(TextScreen& screen)
      : screen_(screen), wasVisible_(screen.CursorVisible()) {
    screen_.SetCursorVisible(true);
  }
  ~CursorShownDuringEntry() {
    if (restored_) return;
    try {
      screen_.SetCursorVisible(wasVisible_);
    } catch (...) {
      // Already leaving by another exception, which is the one that counts.
    }
  }
  CursorShownDuringEntry(const CursorShownDuringEntry&) = delete;
  CursorShownDuringEntry& operator=(const CursorShownDuringEntry&) = delete;

  void Restore() {
    restored_ = true;
    screen_.SetCursorVisible(wasVisible_);
  }

 private:
  TextScreen& screen_;
  bool wasVisible_;
  bool restored_ = false;
};

// The cell left of the cursor, where the last echoed character stands: from
// column 1 it is column 80 of the row above, and while a wrap is pending it is
// the last cell of the screen. False in the top-left cell, which has none.
bool CellBeforeCursor(const TextScreen& screen, int& row, int& column) {
  const CursorPos cursor = screen.CursorPosition();
  if (cursor.column == 0) {
    row = TextScreen::kRows;
    column = TextScreen::kColumns;
  } else if (cursor.column > 1) {
    row = cursor.row;
    column = cursor.column - 1;
  } else if (cursor.row > 1) {
    row = cursor.row - 1;
    column = TextScreen::kColumns;
  } else {
    return false;
  }
  return true;
}

// Removes the last typed character and blanks its cell in the current
// colours, leaving the cursor on that cell.
void EraseLast(TextScreen& screen, std::string& line) {
  if (line.empty()) return;
  line.pop_back();
  int row = 0;
  int column = 0;
  if (!CellBeforeCursor(screen, row, column)) return;
  screen.MoveCursor(row, column);
  screen.WriteText(" ");           // on the last cell this only sets a pending wrap,
  screen.MoveCursor(row, column);  // which the move clears again
}

}  // namespace

std::string Keyboard::EditLine(std::string_view typed) {
  CursorShownDuringEntry shown(screen_);
  std::string line(typed.substr(0, kLongestEntry));
  screen_.WriteText(line);
  for (;;) {
    const Key key = keys_.NextKey();
    if (key.leftArrow || key.code == kBackspaceCode) {
      EraseLast(screen_, line);
    } else if (key.code == kEnterCode) {
      shown.Restore();
      return line;
    } else if (key.code == kEscCode) {
      while (!line.empty()) EraseLast(screen_, line);
    } else if (key.code == 0) {
      // Arrows, Home, End, Delete, F-keys: not typed, since an invisible zero
      // in a name would make it name no file.
      continue;
    } else if (line.size() < kLongestEntry) {
      const char typed = static_cast<char>(key.code);
      line.push_back(typed);
      screen_.WriteText(std::string_view(&typed, 1));
    }
  }
}

std::string Keyboard::PromptLine(std::string_view prompt, bool lineEnd, std::string_view typed) {
  screen_.WriteTextUnfitted(prompt);
  std::string line = EditLine(typed);
  if (lineEnd) screen_.NewLine();
  return line;
}

std::string Keyboard::PromptText(std::string_view prompt, bool lineEnd, std::string_view typed) {
  return TakeTextField(PromptLine(prompt, lineEnd, typed));
}

std::string Keyboard::ReadKey() { return KeyText(keys_.NextKey().code); }

std::string KeyText(std::uint8_t code) { return std::string(1, static_cast<char>(code)); }

std::string TakeTextField(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && IsFieldBlank(line[start])) ++start;
  const std::string_view rest = line.substr(start);
  if (!rest.empty() && rest.front() == '"') {
    const std::string_view quoted = rest.substr(1);
    return std::string(quoted.substr(0, quoted.find('"')));
  }
  return std::string(rest.substr(0, rest.find(',')));
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(UpperCaseCode(static_cast<std::uint8_t>(c)));
  return upper;
}

}  // namespace kk
