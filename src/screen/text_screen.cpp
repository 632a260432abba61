#include "screen/text_screen.h"

#include <algorithm>
#include <utility>

#include "base/runtime_stop.h"

namespace kk {
namespace {

constexpr std::uint8_t kBlank = 32;
constexpr int kZoneWidth = 14;
// A zone needs all its 14 columns within the row, so the last one starts at 57.
constexpr int kFirstColumnPastLastZone = 71;

// Stores the codes of `text` from `cell` on in the colours of `painted`.
void PaintCells(ScreenCell* cell, std::string_view text, const ScreenCell& painted) {
  ScreenCell painting = painted;
  for (const char c : text) {
    painting.code = static_cast<std::uint8_t>(c);
    *cell++ = painting;
  }
}

bool IsRow(int row) { return row >= 1 && row <= TextScreen::kRows; }
bool IsColumn(int column) { return column >= 1 && column <= TextScreen::kColumns; }

}  // namespace

TextScreen::TextScreen() = default;

void TextScreen::SetColours(int foreground, SourceLocation where) {
  if (foreground < 0 || foreground > 31) RaiseStop(err::kIllegalFunctionCall, where);
  foreground_ = foreground;
}

void TextScreen::SetColours(int foreground, int background, SourceLocation where) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    RaiseStop(err::kIllegalFunctionCall, where);
  }
  foreground_ = foreground;
  background_ = background & 7;  // the bright backgrounds show as their dark twins
}

void TextScreen::ClearScreen() {
  for (CellRow& row : image_.cells) row.fill(PaintedCell(kBlank));
  cleared_ = true;
  touchedRows_ = kAllRows;
  image_.cursorRow = 1;
  image_.cursorColumn = 1;
  wrapPending_ = false;
  Notify();
}

void TextScreen::MoveCursor(int row, int column, SourceLocation where) {
  if (!IsRow(row) || !IsColumn(column)) RaiseStop(err::kIllegalFunctionCall, where);
  // A move to where the cursor stands changes nothing the observer sees.
  if (touchedRows_ == 0 && !wrapPending_ && image_.cursorRow == row &&
      image_.cursorColumn == column) {
    return;
  }
  image_.cursorRow = row;
  image_.cursorColumn = column;
  wrapPending_ = false;
  Notify();
}

void TextScreen::WriteText(std::string_view text) {
  if (text.empty()) return;
  // A text that fits in a row but not in the rest of this one starts on the
  // next row; a pending wrap counts as column 0, where everything fits.
  if (!wrapPending_ && text.size() <= static_cast<std::size_t>(kColumns) &&
      image_.cursorColumn + static_cast<int>(text.size()) - 1 > kColumns) {
    AdvanceLine();
  }
  PutText(text);
  Notify();
}

void TextScreen::WriteTextUnfitted(std::string_view text) {
  if (text.empty()) return;
  PutText(text);
  Notify();
}

void TextScreen::NewLine() {
  AdvanceLine();
  Notify();
}

void TextScreen::NextZone() {
  // After a text that ended in the last cell of row 25 the pending scroll is
  // done first, so the cursor counts as standing in column 1 of row 25.
  ResolvePendingWrap();
  const int blanks = kZoneWidth - (image_.cursorColumn - 1) % kZoneWidth;
  if (image_.cursorColumn + blanks >= kFirstColumnPastLastZone) {
    AdvanceLine();
  } else {
    PutText(std::string(static_cast<std::size_t>(blanks), static_cast<char>(kBlank)));
  }
  Notify();
}

std::uint8_t TextScreen::CharAt(int row, int column, SourceLocation where) const {
  if (!IsRow(row) || !IsColumn(column)) RaiseStop(err::kIllegalFunctionCall, where);
  return Cell(row, column).code;
}

void TextScreen::Beep() {
  if (observer_ != nullptr) observer_->Beep();
}

void TextScreen::SetCursorVisible(bool visible) {
  if (image_.cursorVisible == visible) return;
  image_.cursorVisible = visible;
  Notify();
}

CursorPos TextScreen::CursorPosition() const noexcept {
  return CursorPos{image_.cursorRow, wrapPending_ ? 0 : image_.cursorColumn};
}

const ScreenCell& TextScreen::Cell(int row, int column) const noexcept {
  return image_.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

const TextScreen::CellRow& TextScreen::Row(int row) const noexcept {
  return image_.cells[static_cast<std::size_t>(row - 1)];
}

void TextScreen::Notify() {
  // Without an observer the touched rows add up for the next one.
  if (observer_ == nullptr) return;
  toldRows_ = std::exchange(touchedRows_, 0);
  // Last, so that the observer sees the operation complete.
  observer_->ScreenChanged(*this);
}

void TextScreen::PutText(std::string_view text) {
  cleared_ = false;
  ResolvePendingWrap();
  std::size_t next = 0;
  while (next < text.size()) {
    // The bytes before the row's last cell go in one sweep; the last cell
    // decides about the wrap.
    const std::size_t sweep =
        std::min(static_cast<std::size_t>(kColumns - image_.cursorColumn), text.size() - next);
    PaintCells(&image_.cells[static_cast<std::size_t>(image_.cursorRow - 1)]
                            [static_cast<std::size_t>(image_.cursorColumn - 1)],
               text.substr(next, sweep), PaintedCell(0));
    if (sweep > 0) touchedRows_ |= RowBit(image_.cursorRow);
    image_.cursorColumn += static_cast<int>(sweep);
    next += sweep;
    if (next == text.size()) break;
    PutByte(static_cast<std::uint8_t>(text[next]), next + 1 < text.size());
    ++next;
  }
}

void TextScreen::PutByte(std::uint8_t code, bool moreFollow) {
  image_.cells[static_cast<std::size_t>(image_.cursorRow - 1)]
              [static_cast<std::size_t>(image_.cursorColumn - 1)] = PaintedCell(code);
  touchedRows_ |= RowBit(image_.cursorRow);
  if (image_.cursorColumn < kColumns) {
    ++image_.cursorColumn;
    return;
  }
  if (image_.cursorRow < kRows) {
    image_.cursorColumn = 1;
    ++image_.cursorRow;
  } else if (moreFollow) {
    ShiftRowsUp();
    image_.cursorColumn = 1;
  } else {
    // The last cell of the screen is filled: the scroll waits for more output,
    // and the cursor stays on that cell meanwhile.
    wrapPending_ = true;
  }
}

void TextScreen::AdvanceLine() {
  ResolvePendingWrap();
  image_.cursorColumn = 1;
  if (image_.cursorRow < kRows) {
    ++image_.cursorRow;
  } else {
    ShiftRowsUp();
  }
}

void TextScreen::ResolvePendingWrap() {
  if (!wrapPending_) return;
  ShiftRowsUp();
  image_.cursorRow = kRows;
  image_.cursorColumn = 1;
  wrapPending_ = false;
}

void TextScreen::ShiftRowsUp() {
  cleared_ = false;
  std::move(image_.cells.begin() + 1, image_.cells.end(), image_.cells.begin());
  image_.cells.back().fill(PaintedCell(kBlank));
  touchedRows_ = kAllRows;
}

ScreenCell TextScreen::PaintedCell(std::uint8_t code) const noexcept {
  return ScreenCell{code, foreground_, background_};
}

}  // namespace kk
