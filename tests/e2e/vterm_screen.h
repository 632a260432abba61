#pragma once
// A terminal emulator screen for the tests: bytes in, cells out.

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace kk::e2e {

class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  // Cells by 1-based row and column. An empty cell reads as a blank.
  char32_t Glyph(int row, int column) const;
  // PC colour numbers (0-15, 0-7); -1 for the terminal's default colour.
  int Foreground(int row, int column) const;
  int Background(int row, int column) const;
  bool Blinking(int row, int column) const;

  // The row's glyphs as UTF-8, and whether any row holds `utf8`.
  std::string RowText(int row) const;
  bool Shows(std::string_view utf8) const;

  int CursorRow() const;     // 1-based
  int CursorColumn() const;  // 1-based
  // The last cursor visibility the program asked for; true at the start, as
  // in a fresh terminal.
  bool CursorVisible() const { return cursorVisible_; }
  int Bells() const { return bells_; }
  // Times the program set the window title (it never should).
  int TitleChanges() const { return titleChanges_; }
  // Every byte fed so far.
  const std::string& Received() const { return received_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  static int OnProperty(int property, void* value, void* self);
  static int OnBell(void* self);

  VTerm* terminal_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  int bells_ = 0;
  int titleChanges_ = 0;
  std::string received_;
};

}  // namespace kk::e2e
