#include "batch/preview_lines.h"

#include <cstdint>

#include "base/cp437.h"
#include "convert/conversion_job.h"

namespace kk {
namespace {

constexpr std::size_t kColumns = 80;

// Row 1 carries the tens above every tenth column, row 2 counts 1 to 0 over
// and over, as the preview's ruler does.
std::string RulerRows() {
  std::string tens;
  std::string ones;
  for (std::size_t column = 1; column <= kColumns; ++column) {
    tens += column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
    ones += static_cast<char>('0' + column % 10);
  }
  return tens + "\n" + ones + "\n";
}

}  // namespace

std::vector<std::string> ReadPreviewLines(TextFiles& files, std::string_view inputName, int count) {
  std::vector<std::string> lines;
  files.OpenFile(inputName, kInputFileNumber, FileMode::ForInput);
  for (int row = 0; row < count; ++row) {
    lines.push_back(files.ReadLine(kInputFileNumber));
    if (files.AtEnd(kInputFileNumber)) break;
  }
  files.CloseAll();
  return lines;
}

std::string PreviewText(const std::vector<std::string>& lines) {
  std::string text = RulerRows();
  for (const std::string& line : lines) {
    for (const char code : std::string_view(line).substr(0, kColumns)) {
      AppendUtf8(text, Cp437Glyph(static_cast<std::uint8_t>(code)));
    }
    text += '\n';
  }
  return text;
}

}  // namespace kk
