#include "screen/terminal_render.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "screen/cell_rows.h"
#include "screen/out_of_line.h"
#include "screen/terminal_bytes.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

using term::Bytes;
using term::DigitsOf;
using term::GlyphTable;

constexpr int kColumns = TextScreen::kColumns;

// ANSI colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white) of the PC colours 0-7, which put blue first.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// The same by arithmetic: the PC colour's blue and red bits change places,
// and an update reads one cache line less (see screen_image.h).
constexpr int AnsiOfPc(int pcColour) noexcept {
  return (pcColour & 1) << 2 | (pcColour & 2) | (pcColour >> 2 & 1);
}
static_assert([] {
  for (int pc = 0; pc < 8; ++pc) {
    if (AnsiOfPc(pc) != kAnsiOfPc[static_cast<std::size_t>(pc)]) return false;
  }
  return true;
}());

// The most bytes a colour change takes: ESC [ 25 ; 97 ; 47 m.
constexpr std::size_t kPenRoom = 11;
// The most bytes one cell of a row takes: a move (ESC [ 25 ; 80 H), a colour
// change and its glyph. A rewrite in the stead of a move is no longer than
// the move.
constexpr std::size_t kCellRoom = 8 + kPenRoom + sizeof(term::GlyphBytes::bytes);
// The most bytes of an update besides its cells: the take-over of the window
// (ESC [ 0 m ESC [ 2 J), an erase (a colour change and ESC [ 2 J), the
// cursor's move (ESC [, two numbers of up to eleven characters, ; and H, or
// a rewrite no longer, which may write three bytes more before it gives up)
// and its visibility.
constexpr std::size_t kUpdateRoom = 8 + (kPenRoom + 4) + (26 + 3) + 6;
static_assert(kMostUpdateBytes >=
              kUpdateRoom + std::size_t{TextScreen::kRows} * kColumns * kCellRoom);

struct CellColours {
  int foreground;
  int background;
  bool blinking;
};

CellColours ColoursOf(const ScreenCell& cell) {
  return {cell.Foreground() & 15, cell.Background(), cell.Foreground() >= 16};
}

// Cells are two bytes without padding, so they compare and copy as words.
static_assert(sizeof(ScreenCell) == 2 && std::has_unique_object_representations_v<ScreenCell>);

using CellWord = std::uint16_t;

CellWord WordOf(const ScreenCell& cell) noexcept { return std::bit_cast<CellWord>(cell); }

// The bits of a cell's word that hold its colours, and those of its code.
constexpr CellWord kColourBits = [] {
  ScreenCell cell{0, 0, 0};
  cell.colours = 0xFF;
  return std::bit_cast<CellWord>(cell);
}();
constexpr CellWord kCodeBits = static_cast<CellWord>(~kColourBits);

// Whether two cells show in the same colours: a cell keeps its colours in
// one form only.
bool SamePen(const ScreenCell& a, const ScreenCell& b) { return a.colours == b.colours; }

bool SameRow(const TextScreen::CellRow& a, const TextScreen::CellRow& b) noexcept {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// An absolute move: ESC [ row ; column H, with the parts that are 1 left out.
constexpr std::size_t CursorToLength(int row, int column) {
  if (row == 1 && column == 1) return term::kCursorHome.size();
  const std::size_t columnPart = column != 1 ? 1 + DigitsOf(column) : 0;
  return term::kControlIntro.size() + DigitsOf(row) + columnPart + 1;
}

void AddCursorTo(Bytes& out, int row, int column) {
  if (row == 1 && column == 1) {
    out.Add(term::kCursorHome);
    return;
  }
  out.Add(term::kControlIntro);
  out.AddNumber(row);
  if (column != 1) {
    out.Add(';');
    out.AddNumber(column);
  }
  out.Add(term::kCursorToFinal);
}

// ESC [ gap C, the gap left out when it is 1.
constexpr std::size_t CursorForwardLength(int gap) {
  return term::kControlIntro.size() + (gap != 1 ? DigitsOf(gap) : 0) + 1;
}

// On one row a forward move is always shorter than an absolute one: the
// widest gap of a row takes fewer bytes than the shortest absolute move to
// a column a forward move can reach (any but the first), and both lengths
// only grow with their numbers.
static_assert(CursorForwardLength(kColumns - 1) < CursorToLength(1, 2));

void AddCursorForward(Bytes& out, int gap) {
  out.Add(term::kControlIntro);
  if (gap != 1) out.AddNumber(gap);
  out.Add(term::kCursorForwardFinal);
}

bool MatchesPen(const TerminalShadow& shadow, const ScreenCell& cell) {
  return cell.colours == shadow.pen;
}

// The row of `shown`, filled in first when an erase left it waiting.
TextScreen::CellRow& ShownRow(TerminalShadow& shadow, int row) noexcept {
  auto& cells = shadow.shown.cells[static_cast<std::size_t>(row - 1)];
  if ((shadow.erasedRows & RowBit(row)) != 0) {
    FillRow(cells, shadow.erased);
    shadow.erasedRows &= ~RowBit(row);
  }
  return cells;
}

// Adds the glyphs of the cells [from, to) of the shown row `cells` (columns,
// 1-based), when all of them are in the terminal's current colours and take
// no more than `limit` bytes; otherwise adds nothing and returns false.
bool AddRewrite(Bytes& out, const TerminalShadow& shadow, const TextScreen::CellRow& cells,
                int from, int to, std::size_t limit) {
  const GlyphTable& glyphs = term::Glyphs();
  char* const start = out.At();
  char* end = start;
  for (int column = from; column < to; ++column) {
    const ScreenCell& cell = cells[static_cast<std::size_t>(column - 1)];
    if (!MatchesPen(shadow, cell) ||
        static_cast<std::size_t>(end - start) + Bytes::LengthOf(cell.code, glyphs) > limit) {
      return false;
    }
    end = Bytes::AddCode(end, cell.code, glyphs);
  }
  out.GoOnAt(end);
  return true;
}

// Cheapest way from the terminal's cursor to (row, column): an absolute move,
// a forward move on the same row, or rewriting the unchanged cells between,
// which wins also when as short as the forward move.
// The move itself, out of line: most calls find the cursor in place.
KK_OUT_OF_LINE void MoveCursor(Bytes& out, TerminalShadow& shadow, int row, int column) {
  const int from = shadow.cursorColumn;
  if (shadow.cursorRow == row && from < column && shadow.cellsKnown) {
    const int gap = column - from;
    const std::size_t forward = CursorForwardLength(gap);
    // Every glyph takes a byte at least, so a wider gap is never rewritten.
    if (static_cast<std::size_t>(gap) > forward ||
        !AddRewrite(out, shadow, ShownRow(shadow, row), from, column, forward)) {
      AddCursorForward(out, gap);
    }
  } else {
    AddCursorTo(out, row, column);
  }
  shadow.cursorRow = row;
  shadow.cursorColumn = column;
}

void MoveTo(Bytes& out, TerminalShadow& shadow, int row, int column) {
  if (shadow.cursorRow != row || shadow.cursorColumn != column) {
    MoveCursor(out, shadow, row, column);
  }
}

// The colour change itself, out of line: most calls find the pen right.
KK_OUT_OF_LINE void ChangePen(Bytes& out, TerminalShadow& shadow, const ScreenCell& cell) {
  const CellColours c = ColoursOf(cell);
  out.Add(term::kControlIntro);
  bool first = true;
  auto add = [&out, &first](int parameter) {
    if (!first) out.Add(';');
    first = false;
    out.AddNumber(parameter);
  };
  if (c.blinking != shadow.blinking) add(c.blinking ? term::kBlinkOn : term::kBlinkOff);
  if (c.foreground != shadow.foreground) add(ForegroundSgr(c.foreground));
  if (c.background != shadow.background) add(BackgroundSgr(c.background));
  out.Add(term::kColourFinal);
  shadow.foreground = c.foreground;
  shadow.background = c.background;
  shadow.blinking = c.blinking;
  shadow.pen = cell.colours;
}

void SetPen(Bytes& out, TerminalShadow& shadow, const ScreenCell& cell) {
  if (!MatchesPen(shadow, cell)) ChangePen(out, shadow, cell);
}

// The scans below take eight cells a step where there is SSE2, and pack
// sixteen codes at once. With four-byte cells, four a step, they measured
// 4.7-5.2 us a page for the phase shown to a port that makes no system
// call, against 5.1-5.8 with the plain scans of two cells and eight codes a
// step (paging_bench, 1,000,000 lines). The last cells of a row in one load
// that ends with it, eight codes packed in one step, and the forward move
// not weighed against an absolute one: 3.57-3.96 us a page for the phase
// shown to a port without system calls, against 4.02-4.50 without them
// (paging_bench, 200,000 lines, best of 15, five runs alternated).
#if defined(__SSE2__)
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kCellsPerLoad = 8;

__m128i LoadCells(const ScreenCell* cells) noexcept {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
}

// The bits of a mask of eight lanes, one a lane, the first lowest.
unsigned LaneBits(__m128i lanes) noexcept {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
}

// The first cell of a row from `at` on whose lane is clear, or the row's
// end; `lanesFrom(load)` gives the lanes of the eight cells from `load` on.
// The last cells go in a load that ends with the row, its lanes before `at`
// taken as set.
template <typename Lanes>
std::size_t FirstClearLane(std::size_t at, Lanes lanesFrom) noexcept {
  constexpr std::size_t kRowCells = kColumns;
  constexpr unsigned kAllLanes = 0xFF;
  for (; at + kCellsPerLoad <= kRowCells; at += kCellsPerLoad) {
    const unsigned lanes = lanesFrom(at);
    if (lanes != kAllLanes) return at + static_cast<std::size_t>(std::countr_one(lanes));
  }
  if (at == kRowCells) return at;
  const std::size_t last = kRowCells - kCellsPerLoad;
  const unsigned before = (1u << (at - last)) - 1;
  return last + static_cast<std::size_t>(std::countr_one(lanesFrom(last) | before));
}
#else
// Four cells as one word, to find unchanged stretches four cells a step.
std::uint64_t FourCells(const ScreenCell* cells) noexcept {
  std::uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}
#endif

// The first cell from `at` on that differs between the rows, or the row's
// end.
std::size_t FirstChange(const TextScreen::CellRow& shown, const TextScreen::CellRow& wanted,
                        std::size_t at) noexcept {
#if defined(__SSE2__)
  return FirstClearLane(at, [&](std::size_t from) {
    return LaneBits(_mm_cmpeq_epi16(LoadCells(&shown[from]), LoadCells(&wanted[from])));
  });
#else
  while (at + 4 <= wanted.size() && FourCells(&shown[at]) == FourCells(&wanted[at])) at += 4;
#endif
  while (at < wanted.size() && WordOf(shown[at]) == WordOf(wanted[at])) ++at;
  return at;
}

// Whether the cell at `at` belongs to the run that starts at `start`.
bool GoesOn(const TextScreen::CellRow& shown, const TextScreen::CellRow& wanted, std::size_t start,
            std::size_t at, bool repaint) noexcept {
  const CellWord word = WordOf(wanted[at]);
  if (!repaint && word == WordOf(shown[at])) return false;
  return SamePen(wanted[at], wanted[start]);
}

// The end of the run from `start`: the first cell after it that is unchanged
// (none is, for a repaint) or shows in other colours. Several cells a step
// while they all go on in the same colours, as they mostly do.
std::size_t RunEnd(const TextScreen::CellRow& shown, const TextScreen::CellRow& wanted,
                   std::size_t start, bool repaint) noexcept {
  std::size_t at = start + 1;
#if defined(__SSE2__)
  if (!repaint) {
    const __m128i mask = _mm_set1_epi16(static_cast<short>(kColourBits));
    const __m128i colours = _mm_set1_epi16(static_cast<short>(WordOf(wanted[start]) & kColourBits));
    return FirstClearLane(at, [&](std::size_t from) {
      const __m128i want = LoadCells(&wanted[from]);
      const __m128i same = _mm_cmpeq_epi16(LoadCells(&shown[from]), want);
      const __m128i inColours = _mm_cmpeq_epi16(_mm_and_si128(want, mask), colours);
      return LaneBits(_mm_andnot_si128(same, inColours));
    });
  }
#endif
  while (at < wanted.size() && GoesOn(shown, wanted, start, at, repaint)) ++at;
  return at;
}

#if !defined(__SSE2__)
// Whether all eight bytes of `codes` are printable ASCII (0x20-0x7E). A byte
// below the range borrows in `codes - 0x20`, one above it carries into its
// high bit in `codes + 1`; bytes in the range do neither, so the lowest byte
// out of it always shows.
bool AllPrintableAscii(std::uint64_t codes) noexcept {
  constexpr std::uint64_t kOnes = 0x0101'0101'0101'0101;
  return ((codes | (codes - kOnes * 0x20) | (codes + kOnes)) & (kOnes * 0x80)) == 0;
}
#endif

// Adds the glyphs of the cells [from, to). Printable ASCII stands for
// itself, so such cells in a row go as their codes, sixteen or eight at once.
char* AddGlyphs(char* end, const ScreenCell* from, const ScreenCell* to, const GlyphTable& glyphs) {
#if defined(__SSE2__)
  // Sixteen codes packed into bytes at once (eight from the last load): the
  // code is a cell's low byte, and as signed bytes the codes from 0x80 on
  // are below zero.
  auto packCodes = [](__m128i low, __m128i high, unsigned& printable) {
    const __m128i codeMask = _mm_set1_epi16(static_cast<short>(kCodeBits));
    const __m128i codes =
        _mm_packus_epi16(_mm_and_si128(low, codeMask), _mm_and_si128(high, codeMask));
    printable = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(codes, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(codes, _mm_set1_epi8(0x7F)))));
    return codes;
  };
  unsigned printable = 0;
  for (; to - from >= 16; from += 16) {
    const __m128i codes = packCodes(LoadCells(from), LoadCells(from + 8), printable);
    if (printable != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end), codes);
    end += 16;
  }
  if (to - from >= 8) {
    const __m128i codes = packCodes(LoadCells(from), _mm_setzero_si128(), printable);
    if ((printable & 0xFF) == 0xFF) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(end), codes);
      end += 8;
      from += 8;
    }
  }
#else
  if constexpr (std::endian::native == std::endian::little) {
    for (; to - from >= 8; from += 8) {
      std::uint64_t codes = 0;
      for (int k = 0; k < 8; ++k) codes |= std::uint64_t{from[k].code} << (8 * k);
      if (!AllPrintableAscii(codes)) break;
      std::memcpy(end, &codes, sizeof codes);
      end += sizeof codes;
    }
  }
#endif
  for (; from < to; ++from) end = Bytes::AddCode(end, from->code, glyphs);
  return end;
}

// Sends the cells of `row` that differ from the shadow (all of them for a
// repaint), each where it stands and in its colours. A run of changed cells
// in one colour needs one move and one colour change at most; its glyphs
// follow one another.
void PaintRow(Bytes& out, TerminalShadow& shadow, int row, const TextScreen::CellRow& wanted,
              bool repaint, const GlyphTable& glyphs) {
  auto& shown = ShownRow(shadow, row);
  std::size_t at = repaint ? 0 : FirstChange(shown, wanted, 0);  // the cell of column at + 1
  if (at == wanted.size()) return;  // a row as shown: nothing to send or copy
  while (at < wanted.size()) {
    const std::size_t start = at;
    MoveTo(out, shadow, row, static_cast<int>(start) + 1);
    SetPen(out, shadow, wanted[start]);
    at = RunEnd(shown, wanted, start, repaint);
    out.GoOnAt(AddGlyphs(out.At(), &wanted[start], wanted.data() + at, glyphs));
    // After the last column the terminal may hold a pending wrap; never rely
    // on where its cursor stands then.
    if (at == wanted.size()) {
      shadow.cursorRow = 0;
    } else {
      shadow.cursorColumn = static_cast<int>(at) + 1;
    }
    if (!repaint) at = FirstChange(shown, wanted, at);
  }
  // The cells between the runs are the same already; the moves above read
  // only those.
  CopyRow(shown, wanted);
}

// True when every cell is the same blank, as after ClearScreen. A row of
// `touched` is looked at first: the update reads its cells anyway, and on
// most screens the check fails within it, so that no other row's lines are
// read.
bool IsUniformBlank(const ScreenImage& image, RowSet touched) {
  const auto& probe =
      image.cells[static_cast<std::size_t>(touched != 0 ? std::countr_zero(touched) : 0)];
  const ScreenCell first = probe.front();
  if (first.code != ' ') return false;
  for (const ScreenCell& cell : probe) {
    if (!(cell == first)) return false;
  }
  for (const auto& row : image.cells) {
    if (!SameRow(row, probe)) return false;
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
    const auto& wanted = model.cells[static_cast<std::size_t>(row - 1)];
    const auto& shown = shadow.shown.cells[static_cast<std::size_t>(row - 1)];
    // An erased row is compared with its blank, without filling it in.
    const bool erased = (shadow.erasedRows & RowBit(row)) != 0;
    if (changed >= enough || (!erased && SameRow(shown, wanted))) return;
    for (std::size_t column = 0; column < wanted.size() && changed < enough; ++column) {
      if (!((erased ? shadow.erased : shown[column]) == wanted[column])) ++changed;
    }
  });
  return changed >= enough;
}

// Below this many changed cells, writing them beats an erase.
constexpr int kEraseThreshold = 8;

// A cleared screen in one erase: the terminal fills the window with the
// current background.
KK_OUT_OF_LINE void EraseTo(Bytes& out, TerminalShadow& shadow, const ScreenCell& blank) {
  SetPen(out, shadow, blank);
  out.Add(term::kClearAll);
  shadow.erasedRows = kAllRows;
  shadow.erased = blank;
  shadow.cellsKnown = true;
}

// Resets what a window of unknown state shows; clears it unless an erase
// to the model's blank follows anyway.
KK_OUT_OF_LINE KK_COLD void TakeOverWindow(Bytes& out, TerminalShadow& shadow, bool erase) {
  out.Add(term::kResetColours);
  shadow.foreground = -1;
  shadow.background = -1;
  shadow.blinking = false;
  shadow.pen = -1;
  shadow.cursorRow = 0;
  if (!erase) out.Add(term::kClearAll);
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

// Whether the terminal's cursor stands where the model's does and shows as
// it does, so that an update without changed cells sends nothing.
bool CursorAsShown(const TerminalShadow& shadow, const ScreenImage& model) {
  return shadow.cursorRow == model.cursorRow && shadow.cursorColumn == model.cursorColumn &&
         shadow.cursorVisible == (model.cursorVisible ? 1 : 0) &&
         shadow.shown.cursorRow == model.cursorRow &&
         shadow.shown.cursorColumn == model.cursorColumn &&
         shadow.shown.cursorVisible == model.cursorVisible;
}

}  // namespace

int ForegroundSgr(int pcColour) noexcept {
  const int base = pcColour >= 8 ? term::kBrightForegroundBase : term::kForegroundBase;
  return base + AnsiOfPc(pcColour & 7);
}

int BackgroundSgr(int pcColour) noexcept { return term::kBackgroundBase + AnsiOfPc(pcColour & 7); }

std::size_t RenderInto(TerminalShadow& shadow, const ScreenImage& model, RowSet rows, char* room,
                       bool modelCleared) {
  if (rows == 0 && shadow.cellsKnown && CursorAsShown(shadow, model)) return 0;
  const bool takeOver = !shadow.cellsKnown;
  // The blank check first: on most screens it fails at the first cells. A
  // model known to be cleared spares the look at its 2,000 cells, which every
  // page of the comparison took (paging_bench, 200,000 lines, four runs of
  // best of 15: 4.40-4.65 us a page for the phase shown to a port without
  // system calls, against 4.82-4.99 with the look).
  const bool erase = (modelCleared || IsUniformBlank(model, rows)) &&
                     (takeOver || ChangedAtLeast(shadow, model, rows, kEraseThreshold));
  Bytes out(room);
  if (takeOver) TakeOverWindow(out, shadow, erase);
  if (erase) EraseTo(out, shadow, model.At(1, 1));
  // An erase leaves every cell as the model has it; a window taken over
  // needs every cell.
  const RowSet paint = erase ? 0 : takeOver ? kAllRows : rows;
  const GlyphTable& glyphs = term::Glyphs();
  ForEachRow(paint, [&](int row) {
    const auto& wanted = model.cells[static_cast<std::size_t>(row - 1)];
    PaintRow(out, shadow, row, wanted, takeOver, glyphs);
  });
  shadow.cellsKnown = true;
  ShowCursor(out, shadow, model);
  return static_cast<std::size_t>(out.At() - room);
}

void FillErasedRows(TerminalShadow& shadow) noexcept {
  ForEachRow(shadow.erasedRows, [&shadow](int row) { ShownRow(shadow, row); });
}

std::string RenderChanges(TerminalShadow& shadow, const ScreenImage& model) {
  std::string out(kMostUpdateBytes, '\0');
  out.resize(RenderInto(shadow, model, kAllRows, out.data()));
  return out;
}

}  // namespace kk
