#pragma once
// The first lines of an input, as the column preview shows them, and the
// ruler above them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/source_location.h"
#include "files/text_files.h"

namespace kk {

// The number of input lines the preview shows.
inline constexpr int kPreviewLines = 21;

// Reads the first lines of the input (under file number 1, closed again): up
// to kPreviewLines of them, each whole, and raises what it raises at `where`,
// 62 for an empty input, 15 for a line too long.
std::vector<std::string> ReadPreviewLines(TextFiles& files, std::string_view inputName,
                                          SourceLocation where = SourceLocation::current());
// The same, each line handed to `take` as soon as it is read, so that the
// lines before a failing one are shown.
void ReadPreviewLines(TextFiles& files, std::string_view inputName,
                      const std::function<void(const std::string&)>& take,
                      SourceLocation where = SourceLocation::current());

// The first `count` lines the same way: what a file's columns are found
// from.
std::vector<std::string> ReadFirstLines(TextFiles& files, std::string_view inputName, int count,
                                        SourceLocation where = SourceLocation::current());

// The ruler's marks of a 1-based column: row 1 carries the tens digit above
// every tenth column (a blank elsewhere), row 2 counts 1 to 0 over and over.
char RulerTensMark(int column) noexcept;
char RulerOnesMark(int column) noexcept;

}  // namespace kk
