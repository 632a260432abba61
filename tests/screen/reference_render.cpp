// The terminal render written the slow and obvious way: every cell of every
// row compared, every move and colour change built as a string and measured.
// The writer's bytes are held to it.

#include "screen/reference_render.h"

#include <array>

#include "base/cp437.h"
#include "screen/terminal_codes.h"

namespace kk::test {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

std::string Glyph(std::uint8_t code) {
  std::string utf8;
  AppendUtf8(utf8, Cp437Glyph(code));
  return utf8;
}

// The UTF-8 glyphs of all 256 codes, built once.
const std::array<std::string, 256>& GlyphTable() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> glyphs;
    for (int code = 0; code < 256; ++code) {
      glyphs[static_cast<std::size_t>(code)] = Glyph(static_cast<std::uint8_t>(code));
    }
    return glyphs;
  }();
  return table;
}

const std::string& GlyphOf(std::uint8_t code) { return GlyphTable()[code]; }

struct CellColours {
  int foreground;
  int background;
  bool blinking;
};

CellColours ColoursOf(const ScreenCell& cell) {
  return {cell.Foreground() & 15, cell.Background(), cell.Foreground() >= 16};
}

bool MatchesPen(const TerminalShadow& shadow, const ScreenCell& cell) {
  const CellColours c = ColoursOf(cell);
  return shadow.foreground == c.foreground && shadow.background == c.background &&
         shadow.blinking == c.blinking;
}

std::string CursorTo(int row, int column) {
  if (row == 1 && column == 1) return std::string(term::kCursorHome);
  std::string out(term::kControlIntro);
  out += std::to_string(row);
  if (column != 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += term::kCursorToFinal;
  return out;
}

std::string CursorForward(int gap) {
  std::string out(term::kControlIntro);
  if (gap != 1) out += std::to_string(gap);
  out += term::kCursorForwardFinal;
  return out;
}

// The shortest of an absolute move and, on the cursor's row to its right, a
// forward move; with `mayRewrite` also of sending the cells between once
// more, when they all show in the current colours.
void MoveTo(std::string& out, TerminalShadow& shadow, int row, int column, bool mayRewrite) {
  if (shadow.cursorRow == row && shadow.cursorColumn == column) return;
  std::string best = CursorTo(row, column);
  if (shadow.cursorRow == row && shadow.cursorColumn < column) {
    const std::string forward = CursorForward(column - shadow.cursorColumn);
    if (forward.size() < best.size()) best = forward;
    std::string rewrite;
    bool samePen = true;
    for (int c = shadow.cursorColumn; c < column && samePen; ++c) {
      const ScreenCell& cell = shadow.shown.At(row, c);
      samePen = MatchesPen(shadow, cell);
      rewrite += GlyphOf(cell.code);
    }
    if (mayRewrite && samePen && rewrite.size() <= best.size()) best = rewrite;
  }
  out += best;
  shadow.cursorRow = row;
  shadow.cursorColumn = column;
}

void SetPen(std::string& out, TerminalShadow& shadow, const ScreenCell& cell) {
  if (MatchesPen(shadow, cell)) return;
  const CellColours c = ColoursOf(cell);
  std::string parameters;
  auto add = [&parameters](int p) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(p);
  };
  if (c.blinking != shadow.blinking) add(c.blinking ? term::kBlinkOn : term::kBlinkOff);
  if (c.foreground != shadow.foreground) add(ForegroundSgr(c.foreground));
  if (c.background != shadow.background) add(BackgroundSgr(c.background));
  out += term::kControlIntro;
  out += parameters;
  out += term::kColourFinal;
  shadow.foreground = c.foreground;
  shadow.background = c.background;
  shadow.blinking = c.blinking;
}

void PutCell(std::string& out, TerminalShadow& shadow, int row, int column, const ScreenCell& cell,
             bool mayRewrite) {
  MoveTo(out, shadow, row, column, mayRewrite);
  SetPen(out, shadow, cell);
  out += GlyphOf(cell.code);
  shadow.shown.At(row, column) = cell;
  // After the last column the terminal may hold a pending wrap; never rely on
  // where its cursor stands then.
  if (column == kColumns) {
    shadow.cursorRow = 0;
  } else {
    shadow.cursorColumn = column + 1;
  }
}

// True when every cell is the same blank, as after ClearScreen.
bool IsUniformBlank(const ScreenImage& image) {
  const ScreenCell first = image.At(1, 1);
  if (first.code != ' ') return false;
  for (const auto& row : image.cells) {
    for (const ScreenCell& cell : row) {
      if (!(cell == first)) return false;
    }
  }
  return true;
}

int CountChanged(const TerminalShadow& shadow, const ScreenImage& model) {
  if (!shadow.cellsKnown) return TextScreen::kRows * TextScreen::kColumns;
  int changed = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (!(shadow.shown.At(row, column) == model.At(row, column))) ++changed;
    }
  }
  return changed;
}

// Below this many changed cells, writing them beats an erase.
constexpr int kEraseThreshold = 8;

// A cleared screen in one erase: the terminal fills the window with the
// current background.
void EraseTo(std::string& out, TerminalShadow& shadow, const ScreenCell& blank) {
  SetPen(out, shadow, blank);
  out += term::kClearAll;
  for (auto& row : shadow.shown.cells) row.fill(blank);
  shadow.cellsKnown = true;
}

}  // namespace

std::string ReferenceRender(TerminalShadow& shadow, const ScreenImage& model, Sending sending) {
  const bool cellByCell = sending == Sending::kChangedCells;
  std::string out;
  const bool uniformBlank = IsUniformBlank(model);
  if (!shadow.cellsKnown) {
    // The window's colours and blink state are unknown: reset them first.
    out += term::kResetColours;
    shadow.foreground = -1;
    shadow.background = -1;
    shadow.blinking = false;
    shadow.cursorRow = 0;
    if (!uniformBlank) out += term::kClearAll;
  }
  if (uniformBlank && CountChanged(shadow, model) >= kEraseThreshold) {
    EraseTo(out, shadow, model.At(1, 1));
  }
  const bool repaint = !shadow.cellsKnown;
  for (int row = 1; row <= kRows; ++row) {
    int first = 0;
    int last = 0;
    for (int column = 1; column <= kColumns; ++column) {
      if (!repaint && shadow.shown.At(row, column) == model.At(row, column)) continue;
      if (cellByCell) PutCell(out, shadow, row, column, model.At(row, column), true);
      if (first == 0) first = column;
      last = column;
    }
    for (int column = first; !cellByCell && first != 0 && column <= last; ++column) {
      PutCell(out, shadow, row, column, model.At(row, column), false);
    }
  }
  shadow.cellsKnown = true;
  MoveTo(out, shadow, model.cursorRow, model.cursorColumn, cellByCell);
  const int visible = model.cursorVisible ? 1 : 0;
  if (shadow.cursorVisible != visible) {
    out += model.cursorVisible ? term::kShowCursor : term::kHideCursor;
    shadow.cursorVisible = visible;
  }
  shadow.shown.cursorRow = model.cursorRow;
  shadow.shown.cursorColumn = model.cursorColumn;
  shadow.shown.cursorVisible = model.cursorVisible;
  return out;
}

}  // namespace kk::test
