#include "screen/screen_image.h"

namespace kk {

ScreenImage CaptureScreen(const TextScreen& screen) {
  ScreenImage image;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      image.At(row, column) = screen.Cell(row, column);
    }
  }
  image.cursorRow = screen.CursorRow();
  image.cursorColumn = screen.CursorColumn();
  image.cursorVisible = screen.CursorVisible();
  return image;
}

}  // namespace kk
