#include "screen/terminal_render.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "base/cp437.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;

// ANSI colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white) of the PC colours 0-7, which put blue first.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// A glyph's UTF-8 bytes, at most three for the code page's characters.
struct GlyphBytes {
  char bytes[4];
  std::uint8_t length;
  void AppendTo(std::string& out) const { out.append(bytes, length); }
};
using GlyphTable = std::array<GlyphBytes, 256>;

// The UTF-8 glyphs of all 256 codes, built once.
const GlyphTable& Glyphs() {
  static const GlyphTable table = [] {
    GlyphTable glyphs{};
    for (int code = 0; code < 256; ++code) {
      std::string utf8;
      AppendUtf8(utf8, Cp437Glyph(static_cast<std::uint8_t>(code)));
      GlyphBytes& glyph = glyphs[static_cast<std::size_t>(code)];
      utf8.copy(glyph.bytes, sizeof glyph.bytes);
      glyph.length = static_cast<std::uint8_t>(utf8.size());
    }
    return glyphs;
  }();
  return table;
}

struct CellColours {
  int foreground;
  int background;
  bool blinking;
};

CellColours ColoursOf(const ScreenCell& cell) {
  return {cell.foreground & 15, cell.background & 7, cell.foreground >= 16};
}

bool MatchesPen(const TerminalShadow& shadow, const ScreenCell& cell) {
  const CellColours c = ColoursOf(cell);
  return shadow.foreground == c.foreground && shadow.background == c.background &&
         shadow.blinking == c.blinking;
}

// Parameters of the control sequences: rows, columns, gaps and colour codes.
int DigitsOf(int number) {
  int digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

void AppendNumber(std::string& out, int number) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// The length of an absolute move: ESC [ row ; column H, with the parts that
// are 1 left out.
std::size_t CursorToLength(int row, int column) {
  if (row == 1 && column == 1) return term::kCursorHome.size();
  const int columnPart = column != 1 ? 1 + DigitsOf(column) : 0;
  return term::kControlIntro.size() + static_cast<std::size_t>(DigitsOf(row) + columnPart) + 1;
}

void AppendCursorTo(std::string& out, int row, int column) {
  if (row == 1 && column == 1) {
    out += term::kCursorHome;
    return;
  }
  out += term::kControlIntro;
  AppendNumber(out, row);
  if (column != 1) {
    out += ';';
    AppendNumber(out, column);
  }
  out += term::kCursorToFinal;
}

void AppendCursorForward(std::string& out, int gap) {
  out += term::kControlIntro;
  if (gap != 1) AppendNumber(out, gap);
  out += term::kCursorForwardFinal;
}

// The bytes of the glyphs of cells [from, to) of a row, when all of them are
// in the terminal's current colours and take no more than `limit` bytes;
// -1 otherwise.
int RewriteLength(const TerminalShadow& shadow, int row, int from, int to, std::size_t limit) {
  const GlyphTable& glyphs = Glyphs();
  std::size_t length = 0;
  for (int column = from; column < to; ++column) {
    const ScreenCell& cell = shadow.shown.At(row, column);
    if (!MatchesPen(shadow, cell)) return -1;
    length += glyphs[cell.code].length;
    if (length > limit) return -1;
  }
  return static_cast<int>(length);
}

// Cheapest way from the terminal's cursor to (row, column): an absolute move,
// a forward move on the same row, or rewriting the unchanged cells between.
// The forward move wins only when shorter, the rewrite also when as short.
void MoveTo(std::string& out, TerminalShadow& shadow, int row, int column) {
  if (shadow.cursorRow == row && shadow.cursorColumn == column) return;
  enum class Way { Absolute, Forward, Rewrite } way = Way::Absolute;
  std::size_t best = CursorToLength(row, column);
  const int from = shadow.cursorColumn;
  if (shadow.cursorRow == row && from < column && shadow.cellsKnown) {
    const int gap = column - from;
    const std::size_t forward =
        term::kControlIntro.size() + static_cast<std::size_t>(gap != 1 ? DigitsOf(gap) : 0) + 1;
    if (forward < best) {
      best = forward;
      way = Way::Forward;
    }
    if (RewriteLength(shadow, row, from, column, best) >= 0) way = Way::Rewrite;
  }
  switch (way) {
    case Way::Absolute:
      AppendCursorTo(out, row, column);
      break;
    case Way::Forward:
      AppendCursorForward(out, column - from);
      break;
    case Way::Rewrite:
      for (int c = from; c < column; ++c) Glyphs()[shadow.shown.At(row, c).code].AppendTo(out);
      break;
  }
  shadow.cursorRow = row;
  shadow.cursorColumn = column;
}

void SetPen(std::string& out, TerminalShadow& shadow, const ScreenCell& cell) {
  if (MatchesPen(shadow, cell)) return;
  const CellColours c = ColoursOf(cell);
  out += term::kControlIntro;
  bool first = true;
  auto add = [&out, &first](int p) {
    if (!first) out += ';';
    first = false;
    AppendNumber(out, p);
  };
  if (c.blinking != shadow.blinking) add(c.blinking ? term::kBlinkOn : term::kBlinkOff);
  if (c.foreground != shadow.foreground) add(ForegroundSgr(c.foreground));
  if (c.background != shadow.background) add(BackgroundSgr(c.background));
  out += term::kColourFinal;
  shadow.foreground = c.foreground;
  shadow.background = c.background;
  shadow.blinking = c.blinking;
}

bool SamePen(const ScreenCell& a, const ScreenCell& b) {
  const CellColours x = ColoursOf(a);
  const CellColours y = ColoursOf(b);
  return x.foreground == y.foreground && x.background == y.background && x.blinking == y.blinking;
}

// The glyphs of cells [from, to) of a row, in one append.
void AppendGlyphs(std::string& out, const TextScreen::CellRow& cells, int from, int to,
                  const GlyphTable& glyphs) {
  char buffer[kColumns * sizeof(GlyphBytes::bytes)];
  std::size_t length = 0;
  for (int column = from; column < to; ++column) {
    const GlyphBytes& glyph = glyphs[cells[static_cast<std::size_t>(column - 1)].code];
    std::memcpy(buffer + length, glyph.bytes, sizeof glyph.bytes);
    length += glyph.length;
  }
  out.append(buffer, length);
}

// Sends the cells of `row` that differ from the shadow (all of them for a
// repaint), each where it stands and in its colours. A run of changed cells
// in one colour needs one move and one colour change at most, so it goes out
// as a whole.
void PaintRow(std::string& out, TerminalShadow& shadow, int row, const TextScreen::CellRow& wanted,
              bool repaint, const GlyphTable& glyphs) {
  auto& shown = shadow.shown.cells[static_cast<std::size_t>(row - 1)];
  auto changed = [&](int column) {
    const auto at = static_cast<std::size_t>(column - 1);
    return repaint || !(shown[at] == wanted[at]);
  };
  for (int column = 1; column <= kColumns;) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    const ScreenCell& first = wanted[static_cast<std::size_t>(column - 1)];
    int end = column + 1;
    while (end <= kColumns && changed(end) &&
           SamePen(wanted[static_cast<std::size_t>(end - 1)], first)) {
      ++end;
    }
    MoveTo(out, shadow, row, column);
    SetPen(out, shadow, first);
    AppendGlyphs(out, wanted, column, end, glyphs);
    std::copy(wanted.begin() + (column - 1), wanted.begin() + (end - 1),
              shown.begin() + (column - 1));
    // After the last column the terminal may hold a pending wrap; never rely
    // on where its cursor stands then.
    if (end > kColumns) {
      shadow.cursorRow = 0;
    } else {
      shadow.cursorColumn = end;
    }
    column = end;
  }
}

// Cells are three bytes without padding, so a row compares as one block.
static_assert(std::has_unique_object_representations_v<ScreenCell>);

bool SameRow(const TextScreen::CellRow& a, const TextScreen::CellRow& b) noexcept {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// True when every cell is the same blank, as after ClearScreen.
bool IsUniformBlank(const ScreenImage& image) {
  const ScreenCell first = image.At(1, 1);
  if (first.code != ' ') return false;
  TextScreen::CellRow blankRow;
  blankRow.fill(first);
  for (const auto& row : image.cells) {
    if (!SameRow(row, blankRow)) return false;
  }
  return true;
}

// The row numbers in `rows`, from the top.
template <typename Visit>
void ForEachRow(RowSet rows, Visit visit) {
  for (; rows != 0; rows &= rows - 1) visit(std::countr_zero(rows) + 1);
}

// Whether at least `enough` cells in `rows` differ from the shadow.
bool ChangedAtLeast(const TerminalShadow& shadow, const ScreenImage& model, RowSet rows,
                    int enough) {
  int changed = 0;
  ForEachRow(rows, [&](int row) {
    const auto& shown = shadow.shown.cells[static_cast<std::size_t>(row - 1)];
    const auto& wanted = model.cells[static_cast<std::size_t>(row - 1)];
    if (changed >= enough || SameRow(shown, wanted)) return;
    for (std::size_t column = 0; column < shown.size() && changed < enough; ++column) {
      if (!(shown[column] == wanted[column])) ++changed;
    }
  });
  return changed >= enough;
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

int ForegroundSgr(int pcColour) noexcept {
  const int base = pcColour >= 8 ? term::kBrightForegroundBase : term::kForegroundBase;
  return base + kAnsiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

int BackgroundSgr(int pcColour) noexcept {
  return term::kBackgroundBase + kAnsiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

std::string RenderChanges(TerminalShadow& shadow, const ScreenImage& model, RowSet rows) {
  std::string out;
  bool erase = false;
  if (!shadow.cellsKnown) {
    // The window's colours and blink state are unknown: reset them first.
    out += term::kResetColours;
    shadow.foreground = -1;
    shadow.background = -1;
    shadow.blinking = false;
    shadow.cursorRow = 0;
    erase = IsUniformBlank(model);
    if (!erase) out += term::kClearAll;
  } else {
    erase = ChangedAtLeast(shadow, model, rows, kEraseThreshold) && IsUniformBlank(model);
  }
  if (erase) {
    // Afterwards the terminal shows every cell of the model.
    EraseTo(out, shadow, model.At(1, 1));
    rows = 0;
  } else if (!shadow.cellsKnown) {
    rows = kAllRows;
  }
  const bool repaint = !shadow.cellsKnown;
  const GlyphTable& glyphs = Glyphs();
  ForEachRow(rows, [&](int row) {
    const auto& wanted = model.cells[static_cast<std::size_t>(row - 1)];
    if (!repaint && SameRow(shadow.shown.cells[static_cast<std::size_t>(row - 1)], wanted)) return;
    PaintRow(out, shadow, row, wanted, repaint, glyphs);
  });
  shadow.cellsKnown = true;
  MoveTo(out, shadow, model.cursorRow, model.cursorColumn);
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

}  // namespace kk
