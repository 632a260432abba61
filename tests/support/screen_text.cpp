/*
 * Turns the cells of a TextScreen into strings that a test can compare. The text forms start from
 * RowText, drop trailing blanks and then escape or convert the codes; the colour forms read cell
 * by cell instead. Rows and columns count from 1. MarkRows writes the same RowMark that ScreenDump
 * puts before each row.
 */
#include "support/screen_text.h"

#include "base/cp437.h"
#include "support/cp437_utf8.h"

namespace kk::test {

std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  for (const ScreenCell& cell : screen.Row(row)) text.push_back(static_cast<char>(cell.code));
  return text;
}
namespace {

// One character per value 0 to 31: 10 gives 'a', 31 gives 'v'. The modulo at each use keeps the
// index inside the text.
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuv";

void AppendVisible(std::string& out, std::uint8_t code) {
  // Doubled, so that a backslash on the screen can't be taken for the start of an escape.
  if (code == '\\') {
    out += "\\\\";
  } else if (code >= 32 && code <= 126) {
    out.push_back(static_cast<char>(code));
  } else {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    out += "\\x";
    // High half first: 148 is 9 * 16 + 4 and comes out as \x94.
    out.push_back(kHex[code >> 4]);
    out.push_back(kHex[code & 15]);
  }
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  // Only code 32 is trimmed; a code 0 at the end stays and shows as \x00 in VisibleRow.
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

std::string VisibleBytes(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) AppendVisible(out, static_cast<std::uint8_t>(byte));
  return out;
}

std::string VisibleRow(const TextScreen& screen, int row) {
  return VisibleBytes(TrimTrailingBlanks(RowText(screen, row)));
}

std::string GlyphRow(const TextScreen& screen, int row) {
  return Cp437ToUtf8(TrimTrailingBlanks(RowText(screen, row)));
}

std::string ForegroundRow(const TextScreen& screen, int row) {
  std::string out;
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    out.push_back(kDigits[screen.Cell(row, column).Foreground() % kDigits.size()]);
  }
  return out;
}

std::string BackgroundRow(const TextScreen& screen, int row) {
  std::string out;
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    out.push_back(kDigits[screen.Cell(row, column).Background() % kDigits.size()]);
  }
  return out;
}

std::string ScreenDump(const TextScreen& screen) {
  std::string out;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    out += RowMark(row);
    out += '|';
    out += VisibleRow(screen, row);
    out += '\n';
  }
  return out;
}

std::string RowMark(int row) {
  if (row < 1 || row > TextScreen::kRows) return "";
  // The std::string makes + join text, where a literal plus a char would move a pointer.
  return "row" + std::string(1, static_cast<char>('0' + row / 10)) +
         static_cast<char>('0' + row % 10);
}

void MarkRows(TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // Each mark needs its own move, as the write before it need not leave the cursor at column 1.
    screen.MoveCursor(row, 1);
    screen.WriteText(RowMark(row));
  }
  screen.MoveCursor(1, 1);
}

}  // namespace kk::test
