#pragma once
// Golden strings of a TextScreen for tests: what a row shows, byte by byte,
// and the colours of its cells.

#include <string>
#include <string_view>

#include "screen/text_screen.h"

namespace kk::test {

// The 80 codes of a row as bytes.
std::string RowText(const TextScreen& screen, int row);

// A row's codes with every byte visible: printable ASCII as itself, a
// backslash as "\\", every other code as "\xHH" (upper-case hex). Trailing
// cells of code 32 are dropped, so a blank row is "".
std::string VisibleRow(const TextScreen& screen, int row);

// The same escaping for a byte string, to build the expected side of a
// comparison from a code page 437 text ("Gr\x94\xe1" and so on).
std::string VisibleBytes(std::string_view bytes);

// A row as its glyphs in UTF-8, as the user sees it (code 0 as a blank),
// trailing blanks dropped.
std::string GlyphRow(const TextScreen& screen, int row);

// The 80 foregrounds of a row, one digit per cell: 0-9 and a-f for 0-15,
// g-v for the blinking 16-31.
std::string ForegroundRow(const TextScreen& screen, int row);

// The 80 backgrounds of a row, one digit (0-7) per cell.
std::string BackgroundRow(const TextScreen& screen, int row);

// All 25 rows as VisibleRow, each prefixed with its number; for failure
// messages.
std::string ScreenDump(const TextScreen& screen);

// The mark MarkRows writes on row `row` ("row07"); "" past row 25, where a
// scroll has brought in a blank row.
std::string RowMark(int row);

// Fills row r with a distinct mark ("row01" ... "row25") at column 1 so that
// scrolling shows in the goldens; leaves the cursor at row 1, column 1.
void MarkRows(TextScreen& screen);

}  // namespace kk::test
