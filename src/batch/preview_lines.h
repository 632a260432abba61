#pragma once
// The column preview as plain text, for --ruler.

#include <string>
#include <vector>

namespace kk {

// The ruler's two rows and the lines, as UTF-8 text with LF line ends: a code
// page 437 code becomes the character its glyph shows, so that no control
// code reaches the output and every cell stays one column. The ruler spans
// the screen's 80 columns, or the longest line when that is longer, and no
// line is cut.
std::string PreviewText(const std::vector<std::string>& lines);

}  // namespace kk
