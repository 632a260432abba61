#include "screen/terminal_render.h"

#include "screen/terminal_bytes.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

using term::Bytes;

// Below this many changed cells, writing them beats an erase.
constexpr int kEraseThreshold = 8;

// ANSI colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white) of the PC colours 0-7, which put blue first.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Sends the colour change to `cell`'s colours, naming only what differs.
void SetPen(Bytes& out, TerminalShadow& shadow, const ScreenCell& cell) {
  const int foreground = cell.Foreground() & 15;
  const int background = cell.Background();
  const bool blinking = cell.Foreground() >= 16;
  if (foreground == shadow.foreground && background == shadow.background &&
      blinking == shadow.blinking) {
    return;
  }
  out.Add(term::kControlIntro);
  bool first = true;
  auto add = [&out, &first](int parameter) {
    if (!first) out.Add(';');
    first = false;
    out.AddNumber(parameter);
  };
  if (blinking != shadow.blinking) add(blinking ? term::kBlinkOn : term::kBlinkOff);
  if (foreground != shadow.foreground) add(ForegroundSgr(foreground));
  if (background != shadow.background) add(BackgroundSgr(background));
  out.Add(term::kColourFinal);
  shadow.foreground = foreground;
  shadow.background = background;
  shadow.blinking = blinking;
}

// Puts the terminal's cursor at (row, column): a forward move on its row
// (always shorter than an absolute move there), else an absolute move with
// the numbers that are 1 left out.
void MoveTo(Bytes& out, TerminalShadow& shadow, int row, int column) {
  if (shadow.cursorRow == row && shadow.cursorColumn == column) return;
  out.Add(term::kControlIntro);
  if (shadow.cursorRow == row && shadow.cursorColumn < column) {
    const int gap = column - shadow.cursorColumn;
    if (gap != 1) out.AddNumber(gap);
    out.Add(term::kCursorForwardFinal);
  } else {
    if (row != 1 || column != 1) out.AddNumber(row);
    if (column != 1) {
      out.Add(';');
      out.AddNumber(column);
    }
    out.Add(term::kCursorToFinal);
  }
  shadow.cursorRow = row;
  shadow.cursorColumn = column;
}

// Sends the cells of `row` from the first to the last that differ from the
// shadow (all of them for a repaint), each in its colours.
void PaintRow(Bytes& out, TerminalShadow& shadow, const ScreenImage& model, int row, bool repaint) {
  const CellRow& wanted = model.cells[static_cast<std::size_t>(row - 1)];
  CellRow& shown = shadow.shown.cells[static_cast<std::size_t>(row - 1)];
  std::size_t first = 0;
  std::size_t last = wanted.size() - 1;
  if (!repaint) {
    while (first < wanted.size() && shown[first] == wanted[first]) ++first;
    if (first == wanted.size()) return;
    while (shown[last] == wanted[last]) --last;
  }
  MoveTo(out, shadow, row, static_cast<int>(first) + 1);
  for (std::size_t at = first; at <= last; ++at) {
    SetPen(out, shadow, wanted[at]);
    out.AddGlyph(wanted[at].code);
  }
  // After the last column the terminal may hold a pending wrap; never rely on
  // where its cursor stands then.
  if (last == wanted.size() - 1) {
    shadow.cursorRow = 0;
  } else {
    shadow.cursorColumn = static_cast<int>(last) + 2;
  }
  shown = wanted;
}

// True when every cell is the same blank, as after ClearScreen.
bool IsUniformBlank(const ScreenImage& image) {
  const ScreenCell blank = image.At(1, 1);
  if (blank.code != ' ') return false;
  for (const CellRow& row : image.cells) {
    for (const ScreenCell& cell : row) {
      if (!(cell == blank)) return false;
    }
  }
  return true;
}

// Whether at least `enough` cells in `rows` differ from the shadow.
bool ChangedAtLeast(const TerminalShadow& shadow, const ScreenImage& model, RowSet rows,
                    int enough) {
  int changed = 0;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if ((rows & RowBit(row)) == 0) continue;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      if (!(shadow.shown.At(row, column) == model.At(row, column))) ++changed;
    }
  }
  return changed >= enough;
}

// A window of unknown state: its colours and blink state are reset, and it
// is cleared unless an erase follows anyway.
void TakeOverWindow(Bytes& out, TerminalShadow& shadow, bool erase) {
  out.Add(term::kResetColours);
  shadow.foreground = -1;
  shadow.background = -1;
  shadow.blinking = false;
  shadow.cursorRow = 0;
  if (!erase) out.Add(term::kClearAll);
}

// The terminal fills the window with the current background.
void EraseTo(Bytes& out, TerminalShadow& shadow, const ScreenImage& model) {
  SetPen(out, shadow, model.At(1, 1));
  out.Add(term::kClearAll);
  shadow.shown.cells = model.cells;
}

void ShowCursor(Bytes& out, TerminalShadow& shadow, const ScreenImage& model) {
  MoveTo(out, shadow, model.cursorRow, model.cursorColumn);
  const int visible = model.cursorVisible ? 1 : 0;
  if (shadow.cursorVisible != visible) {
    out.Add(model.cursorVisible ? term::kShowCursor : term::kHideCursor);
    shadow.cursorVisible = visible;
  }
  shadow.shown.cursorRow = model.cursorRow;
  shadow.shown.cursorColumn = model.cursorColumn;
  shadow.shown.cursorVisible = model.cursorVisible;
}

}  // namespace

int ForegroundSgr(int pcColour) noexcept {
  const int base = pcColour >= 8 ? term::kBrightForegroundBase : term::kForegroundBase;
  return base + kAnsiOfPc[pcColour & 7];
}

int BackgroundSgr(int pcColour) noexcept { return term::kBackgroundBase + kAnsiOfPc[pcColour & 7]; }

std::size_t RenderInto(TerminalShadow& shadow, const ScreenImage& model, RowSet rows, char* room) {
  Bytes out(room);
  const bool takeOver = !shadow.cellsKnown;
  const bool erase =
      IsUniformBlank(model) && (takeOver || ChangedAtLeast(shadow, model, rows, kEraseThreshold));
  if (takeOver) TakeOverWindow(out, shadow, erase);
  if (erase) {
    EraseTo(out, shadow, model);
  } else {
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      if (takeOver || (rows & RowBit(row)) != 0) PaintRow(out, shadow, model, row, takeOver);
    }
  }
  shadow.cellsKnown = true;
  ShowCursor(out, shadow, model);
  return static_cast<std::size_t>(out.At() - room);
}

}  // namespace kk
