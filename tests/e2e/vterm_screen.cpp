/*
 * Wraps libvterm so that tests can read back what a program's output would show. Feed passes bytes
 * to the emulator, which updates its cells; glyphs, colours and the cursor position are then read
 * from it on demand. Cursor visibility, bells and title changes arrive through callbacks instead
 * and are kept in members. Callers count rows and columns from 1, the library from 0.
 */
#include "e2e/vterm_screen.h"

#include <vterm.h>

#include "base/cp437.h"

namespace kk::e2e {
namespace {

// The PC colour numbers of the ANSI indices 0-7 (ANSI puts red first).
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Index 12 gives 8 + kPcOfAnsi[4] = 9. The default is tested first because libvterm marks it with
// a flag beside an ordinary colour value. RGB colours and indices above 15 give -2, which equals
// no PC colour.
int PcColour(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -2;
  const int index = colour.indexed.idx;
  if (index < 8) return kPcOfAnsi[index];
  if (index < 16) return 8 + kPcOfAnsi[index - 8];
  return -2;
}

VTermScreenCell CellAt(VTermScreen* screen, int row, int column) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns)
    : terminal_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(terminal_, 1);
  screen_ = vterm_obtain_screen(terminal_);
  // libvterm keeps the pointer to this table, so it must outlive the constructor. The lambda
  // adapts the library's types to OnProperty, whose declaration does without them.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp property, VTermValue* value, void* self) {
      return OnProperty(property, value, self);
    };
    c.bell = &VtermScreen::OnBell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(terminal_); }

int VtermScreen::OnProperty(int property, void* value, void* self) {
  auto* screen = static_cast<VtermScreen*>(self);
  if (property == VTERM_PROP_CURSORVISIBLE) {
    screen->cursorVisible_ = static_cast<VTermValue*>(value)->boolean;
  } else if (property == VTERM_PROP_TITLE || property == VTERM_PROP_ICONNAME) {
    ++screen->titleChanges_;
  }
  return 1;
}

int VtermScreen::OnBell(void* self) {
  ++static_cast<VtermScreen*>(self)->bells_;
  return 1;
}

void VtermScreen::Feed(std::string_view bytes) {
  received_ += bytes;
  // The parser keeps its state between calls, so an escape sequence may be split over two feeds.
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

void VtermScreen::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(terminal_, rows, columns);
}

char32_t VtermScreen::Glyph(int row, int column) const {
  const VTermScreenCell cell = CellAt(screen_, row, column);
  // Only the first code point is returned; combining marks after it are left out.
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

int VtermScreen::Foreground(int row, int column) const {
  return PcColour(CellAt(screen_, row, column).fg, true);
}

int VtermScreen::Background(int row, int column) const {
  return PcColour(CellAt(screen_, row, column).bg, false);
}

bool VtermScreen::Blinking(int row, int column) const {
  return CellAt(screen_, row, column).attrs.blink != 0;
}

std::string VtermScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) AppendUtf8(text, Glyph(row, column));
  return text;
}

bool VtermScreen::Shows(std::string_view utf8) const {
  for (int row = 1; row <= rows_; ++row) {
    // Each row is searched alone, so text that wraps onto the next row is not found.
    if (RowText(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

int VtermScreen::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row + 1;
}

int VtermScreen::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col + 1;
}

}  // namespace kk::e2e
