/*
 * Copies chosen rows and the cursor from the model.
 */
#include "screen/screen_image.h"

#include <bit>

#include "screen/text_screen.h"

namespace kk {

void CaptureRows(const TextScreen& screen, RowSet rows, ScreenImage& image) {
  // Each pass clears the lowest set bit: 0b101 copies row 1, then row 3.
  for (; rows != 0; rows &= rows - 1) {
    const int row = std::countr_zero(rows) + 1;
    image.cells[static_cast<std::size_t>(row - 1)] = screen.Row(row);
  }
  image.cursorRow = screen.CursorRow();
  image.cursorColumn = screen.CursorColumn();
  image.cursorVisible = screen.CursorVisible();
}

}  // namespace kk
