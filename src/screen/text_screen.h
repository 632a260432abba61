#pragma once
// The 80 x 25 colour text screen as a pure model of cells. A ScreenObserver
// (the terminal writer, in the program) is told after every operation, so
// that each operation has reached the visible screen when it returns; the
// model names the rows the operation touched, so the observer need look at
// no other row.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/source_location.h"
#include "screen/screen_image.h"

namespace kk {

struct CursorPos {
  int row;
  int column;  // 0 while a wrap is pending
  friend bool operator==(const CursorPos&, const CursorPos&) = default;
};

class TextScreen;

class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  // Called at the end of every operation that may have changed a cell, the
  // cursor or its visibility.
  virtual void ScreenChanged(const TextScreen& screen) = 0;
  // Sounds the beep and returns when its wait is over.
  virtual void Beep() = 0;
};

class TextScreen {
 public:
  static constexpr int kRows = kScreenRows;
  static constexpr int kColumns = kScreenColumns;
  using CellRow = kk::CellRow;

  TextScreen();

  // The observer is not owned; nullptr detaches it. A new observer has seen
  // nothing yet, so its first notice names every row as touched.
  void SetObserver(ScreenObserver* observer) noexcept {
    observer_ = observer;
    touchedRows_ = kAllRows;
  }

  // Foreground 0-31 and background 0-15 (8-15 act as 0-7); others raise 5.
  void SetColours(int foreground, SourceLocation where = SourceLocation::current());
  void SetColours(int foreground, int background, SourceLocation where = SourceLocation::current());
  void ClearScreen();
  // Row 1-25, column 1-80; others raise 5.
  void MoveCursor(int row, int column, SourceLocation where = SourceLocation::current());
  void WriteText(std::string_view text);
  // WriteText without the fit rule (the line editor's prompt).
  void WriteTextUnfitted(std::string_view text);
  void NewLine();
  // Blanks up to the next 14-column print zone, or NewLine when that zone
  // would not fit in the row. After a text that ended in the last cell of
  // row 25 the pending scroll is done first and the cursor counts as
  // standing in column 1 of row 25.
  void NextZone();
  std::uint8_t CharAt(int row, int column, SourceLocation where = SourceLocation::current()) const;
  void Beep();
  void SetCursorVisible(bool visible);
  CursorPos CursorPosition() const noexcept;

  // Read-only views for the terminal writer and tests.
  const ScreenImage& Image() const noexcept { return image_; }
  const ScreenCell& Cell(int row, int column) const noexcept;  // 1-based, unchecked
  const CellRow& Row(int row) const noexcept;                  // 1-based, unchecked
  // While the observer is told: every row whose cells may have changed since
  // it was told last; a row outside the set holds what it held then.
  RowSet TouchedRows() const noexcept { return toldRows_; }
  // Whether every cell is the blank of the last ClearScreen: no cell was
  // written or scrolled since.
  bool Cleared() const noexcept { return cleared_; }
  bool CursorVisible() const noexcept { return image_.cursorVisible; }
  int CursorRow() const noexcept { return image_.cursorRow; }
  // 1-80, also while a wrap is pending
  int CursorColumn() const noexcept { return image_.cursorColumn; }
  int Foreground() const noexcept { return foreground_; }
  int Background() const noexcept { return background_; }

 private:
  void Notify();
  void PutText(std::string_view text);
  void PutByte(std::uint8_t code, bool moreFollow);
  void AdvanceLine();
  void ResolvePendingWrap();
  void ShiftRowsUp();
  // A cell holding `code` in the current colours.
  ScreenCell PaintedCell(std::uint8_t code) const noexcept;

  ScreenObserver* observer_ = nullptr;
  RowSet touchedRows_ = kAllRows;  // since the observer was told last
  RowSet toldRows_ = 0;            // the rows of the notice being given
  bool wrapPending_ = false;
  bool cleared_ = false;
  int foreground_ = 7;
  int background_ = 0;
  // The cells and the cursor, where the terminal writer reads them.
  ScreenImage image_;
};

}  // namespace kk
