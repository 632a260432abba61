/*
 * Builds the ruler and the preview lines as one text, with the ruler as wide as the longest line.
 */
#include "batch/preview_lines.h"

#include <algorithm>
#include <cstdint>

#include "base/cp437.h"
#include "convert/preview_lines.h"

namespace kk {
namespace {

constexpr std::size_t kScreenColumns = 80;

std::string RulerRows(std::size_t columns) {
  std::string tens;
  std::string ones;
  for (std::size_t column = 1; column <= columns; ++column) {
    tens += RulerTensMark(static_cast<int>(column));
    ones += RulerOnesMark(static_cast<int>(column));
  }
  // When no tens mark was set, find_last_not_of gives npos, npos + 1 is 0, and the whole row is
  // erased.
  tens.erase(tens.find_last_not_of(' ') + 1);
  return tens + "\n" + ones + "\n";
}

}  // namespace

std::string PreviewText(const std::vector<std::string>& lines) {
  std::size_t columns = kScreenColumns;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  std::string text = RulerRows(columns);
  for (const std::string& line : lines) {
    // Where char is signed, codes from 128 up are negative; the cast brings them back to 128 to
    // 255.
    for (const char code : line) AppendUtf8(text, Cp437Glyph(static_cast<std::uint8_t>(code)));
    text += '\n';
  }
  return text;
}

}  // namespace kk
