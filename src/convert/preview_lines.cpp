/*
 * Reads the first lines of an input through a callback and works out the ruler digits above them.
 * The public readers share one loop and differ in the line count and in whether they collect the
 * lines or pass them on.
 */
#include "convert/preview_lines.h"

#include "convert/conversion_job.h"

namespace kk {
namespace {

void ReadLines(TextFiles& files, std::string_view inputName, int count,
               const std::function<void(const std::string&)>& take, SourceLocation where) {
  files.OpenFile(inputName, kInputFileNumber, FileMode::ForInput, where);
  for (int row = 0; row < count; ++row) {
    take(files.ReadLine(kInputFileNumber, where));
    // Tested after the read, so an empty input still reaches ReadLine and raises there, while a
    // short one ends without a read past its last line.
    if (files.AtEnd(kInputFileNumber, where)) break;
  }
  files.CloseAll(where);
}

}  // namespace

void ReadPreviewLines(TextFiles& files, std::string_view inputName,
                      const std::function<void(const std::string&)>& take, SourceLocation where) {
  ReadLines(files, inputName, kPreviewLines, take, where);
}

std::vector<std::string> ReadFirstLines(TextFiles& files, std::string_view inputName, int count,
                                        SourceLocation where) {
  std::vector<std::string> lines;
  ReadLines(
      files, inputName, count, [&](const std::string& line) { lines.push_back(line); }, where);
  return lines;
}

std::vector<std::string> ReadPreviewLines(TextFiles& files, std::string_view inputName,
                                          SourceLocation where) {
  std::vector<std::string> lines;
  ReadPreviewLines(
      files, inputName, [&](const std::string& line) { lines.push_back(line); }, where);
  return lines;
}

char RulerTensMark(int column) noexcept {
  // Column 30 gives 3 and column 100 gives 0, since only the tens digit is kept.
  return column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
}

char RulerOnesMark(int column) noexcept { return static_cast<char>('0' + column % 10); }

}  // namespace kk
