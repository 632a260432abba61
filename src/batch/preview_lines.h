#pragma once
// The lines the column preview shows, and the preview as plain text.

#include <string>
#include <string_view>
#include <vector>

#include "files/text_files.h"

namespace kk {

// The number of input lines the preview shows.
inline constexpr int kPreviewLines = 21;

// Reads the first lines of the input as the column preview does (under file
// number 1, closed again): up to `count` of them, each whole, and raises
// what it raises, 62 for an empty input, 15 for a line too long.
std::vector<std::string> ReadPreviewLines(TextFiles& files, std::string_view inputName,
                                          int count = kPreviewLines);

// The ruler's two rows and the lines, each cut to the screen's 80 columns,
// as UTF-8 text with LF line ends: a code page 437 code becomes the
// character its glyph shows, so that no control code reaches the output and
// every cell stays one column.
std::string PreviewText(const std::vector<std::string>& lines);

}  // namespace kk
