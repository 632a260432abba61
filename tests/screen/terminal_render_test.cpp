#include "screen/terminal_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>

#include "screen/reference_render.h"
#include "support/render_changes.h"
#include "support/screen_patterns.h"

namespace kk {
namespace {

ScreenImage BlankImage() { return ScreenImage{}; }

// The screen after a first full paint, so that later renders are updates.
TerminalShadow PaintedShadow(const ScreenImage& image) {
  TerminalShadow shadow;
  test::RenderChanges(shadow, image);
  return shadow;
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(TerminalColours, PcColoursAreSentByTheirNames) {
  struct Case {
    int pc;
    int foreground;
    int background;
  };
  const Case cases[] = {
      {0, 30, 40},  {1, 34, 44},  {2, 32, 42},  {3, 36, 46},  {4, 31, 41},  {5, 35, 45},
      {6, 33, 43},  {7, 37, 47},  {8, 90, 40},  {9, 94, 44},  {10, 92, 42}, {11, 96, 46},
      {12, 91, 41}, {13, 95, 45}, {14, 93, 43}, {15, 97, 47},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForegroundSgr(c.pc), c.foreground) << c.pc;
    EXPECT_EQ(BackgroundSgr(c.pc), c.background) << c.pc;
  }
}

TEST(TerminalRender, FirstRenderClearsTheWindowAndSecondSendsNothing) {
  ScreenImage image = BlankImage();
  image.At(25, 80).code = '#';
  TerminalShadow shadow;
  const std::string first = test::RenderChanges(shadow, image);
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u) << "must start by clearing the window";
  EXPECT_GE(first.size(), 2000u);  // every cell is painted, the window's colours are unknown
  EXPECT_EQ(test::RenderChanges(shadow, image), "");
}

TEST(TerminalRender, AClearedScreenIsOneErase) {
  ScreenImage image = BlankImage();
  for (auto& row : image.cells) row.fill({'x', 14, 0});
  TerminalShadow shadow = PaintedShadow(image);
  for (auto& row : image.cells) row.fill({' ', 7, 1});
  // The erase leaves the cursor where it stood, at row 1, column 1.
  EXPECT_EQ(test::RenderChanges(shadow, image), "\x1b[37;44m\x1b[2J");
  // From an unknown window the colours are reset first.
  TerminalShadow fresh;
  EXPECT_EQ(test::RenderChanges(fresh, image), "\x1b[0m\x1b[37;44m\x1b[2J\x1b[H\x1b[?25l");
}

TEST(TerminalRender, OneChangedCellCostsAMoveAndItsGlyph) {
  ScreenImage image = BlankImage();
  TerminalShadow shadow = PaintedShadow(image);
  image.At(10, 20) = {'X', 7, 0};
  // The cursor stays where it was (row 1, column 1), so it has to come back.
  EXPECT_EQ(test::RenderChanges(shadow, image), "\x1b[10;20HX\x1b[H");
}

TEST(TerminalRender, ARowOfOneColourNeedsOneColourChange) {
  ScreenImage image = BlankImage();
  TerminalShadow shadow = PaintedShadow(image);
  for (int column = 1; column <= 80; ++column) image.At(5, column) = {'=', 14, 1};
  const std::string bytes = test::RenderChanges(shadow, image);
  EXPECT_EQ(CountOf(bytes, "m"), 1) << bytes;
  EXPECT_NE(bytes.find("\x1b[93;44m"), std::string::npos);
  EXPECT_EQ(CountOf(bytes, "="), 80);
  EXPECT_LT(bytes.size(), 80u + 20u);
}

// A row is sent in one stretch from its first to its last changed cell: the
// unchanged cells between go with it, in their own colours, and the cursor
// needs no move inside the row.
TEST(TerminalRender, TheCellsBetweenTwoChangesOfARowGoWithThem) {
  struct Case {
    const char* name;
    ScreenCell gap[2];
    const char* bytes;
  };
  constexpr ScreenCell kBlank{};
  constexpr ScreenCell kHouse{0x7F, 7, 0};  // U+2302, three bytes
  const Case cases[] = {
      {"blanks", {kBlank, kBlank}, "\x1b[3;5Ha  b"},
      {"a glyph of three bytes and a blank", {kHouse, kBlank}, "\x1b[3;5Ha\xe2\x8c\x82 b"},
      {"two glyphs of three bytes",
       {kHouse, kHouse},
       "\x1b[3;5Ha\xe2\x8c\x82\xe2\x8c\x82"
       "b"},
      {"a cell in other colours", {{'x', 14, 1}, kBlank}, "\x1b[3;5Ha\x1b[93;44mx\x1b[37;40m b"},
      {"a control's glyph", {{0x01, 7, 0}, kBlank}, "\x1b[3;5Ha\xe2\x98\xba b"},
  };
  for (const Case& c : cases) {
    ScreenImage image = BlankImage();
    image.At(3, 6) = c.gap[0];
    image.At(3, 7) = c.gap[1];
    image.cursorRow = 3;
    image.cursorColumn = 9;
    TerminalShadow shadow = PaintedShadow(image);
    image.At(3, 5).code = 'a';
    image.At(3, 8).code = 'b';
    // One move to column 5, and the cursor ends behind 'b' where the model
    // wants it.
    EXPECT_EQ(test::RenderChanges(shadow, image), c.bytes) << c.name;
  }
}

// The cursor reaches a row's first change by a forward move when it stands
// left of it on that row, else by an absolute one.
TEST(TerminalRender, TheCursorGoesForwardOnItsRowAndAbsolutelyElsewhere) {
  struct Case {
    const char* name;
    int cursorRow;
    int cursorColumn;
    const char* bytes;
  };
  const Case cases[] = {
      {"on the cell", 7, 30, "z"},
      {"one cell left of it", 7, 29, "\x1b[Cz"},
      {"far left of it", 7, 1, "\x1b[29Cz"},
      {"right of it", 7, 31, "\x1b[7;30Hz"},
      {"on another row", 6, 30, "\x1b[7;30Hz"},
  };
  for (const Case& c : cases) {
    ScreenImage image = BlankImage();
    image.cursorRow = c.cursorRow;
    image.cursorColumn = c.cursorColumn;
    TerminalShadow shadow = PaintedShadow(image);
    image.At(7, 30).code = 'z';
    image.cursorColumn = 31;
    image.cursorRow = 7;
    EXPECT_EQ(test::RenderChanges(shadow, image), c.bytes) << c.name;
  }
}

TEST(TerminalRender, BlinkingIsSwitchedOnAndOffWithTheColour) {
  ScreenImage image = BlankImage();
  TerminalShadow shadow = PaintedShadow(image);
  image.At(1, 1) = {'!', 16 + 12, 0};
  image.At(1, 2) = {'?', 12, 0};
  const std::string bytes = test::RenderChanges(shadow, image);
  EXPECT_NE(bytes.find("\x1b[5;91m!"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\x1b[25m?"), std::string::npos) << bytes;
}

TEST(TerminalRender, CursorVisibilityIsSentOnlyWhenItChanges) {
  ScreenImage image = BlankImage();
  TerminalShadow shadow = PaintedShadow(image);
  image.cursorVisible = true;
  image.cursorRow = 25;
  image.cursorColumn = 80;
  EXPECT_EQ(test::RenderChanges(shadow, image), "\x1b[25;80H\x1b[?25h");
  EXPECT_EQ(test::RenderChanges(shadow, image), "");
  image.cursorVisible = false;
  EXPECT_EQ(test::RenderChanges(shadow, image), "\x1b[?25l");
}

TEST(TerminalRender, AfterTheLastColumnTheCursorIsPlacedAbsolutely) {
  // A terminal may hold a pending wrap after column 80; a relative move or a
  // plain glyph there would land on the next row.
  ScreenImage image = BlankImage();
  TerminalShadow shadow = PaintedShadow(image);
  image.At(4, 80).code = 'z';
  image.At(5, 1).code = 'y';
  EXPECT_EQ(test::RenderChanges(shadow, image), "\x1b[4;80Hz\x1b[5Hy\x1b[H");
}

TEST(TerminalRender, TheLongestUpdateFitsItsRoom) {
  // Every cell in colours other than its neighbour's, blinking every other
  // cell, each a glyph of three bytes: a colour change of three parameters
  // before every glyph.
  ScreenImage image = BlankImage();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const bool odd = (row + column) % 2 == 1;
      image.At(row, column) = {0xB3, static_cast<std::uint8_t>(odd ? 16 + 14 : 9),
                               static_cast<std::uint8_t>(odd ? 1 : 6)};
    }
  }
  image.cursorRow = 25;
  image.cursorColumn = 80;
  image.cursorVisible = true;
  TerminalShadow shadow;
  TerminalShadow reference;
  const std::string bytes = test::RenderChanges(shadow, image);
  EXPECT_EQ(bytes, test::ReferenceRender(reference, image));
  EXPECT_LE(bytes.size(), kMostUpdateBytes);
  EXPECT_GT(bytes.size(), 2000u * 13) << "every cell with its colours";
}

// Every byte sent is part of a CSI sequence with digits, ';' or '?' as
// parameters, or of a printable UTF-8 character: no code of a cell can act as
// a control on the terminal.
TEST(TerminalRender, NoCellContentReachesTheTerminalAsAControl) {
  ScreenImage image = BlankImage();
  for (int code = 0; code < 256; ++code) {
    image.At(1 + code / 80, 1 + code % 80).code = static_cast<std::uint8_t>(code);
  }
  TerminalShadow shadow;
  const std::string bytes = test::RenderChanges(shadow, image);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b) {
      ASSERT_LT(i + 1, bytes.size());
      ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
      std::size_t j = i + 2;
      while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) ||
                                  bytes[j] == ';' || bytes[j] == '?')) {
        ++j;
      }
      ASSERT_LT(j, bytes.size());
      ASSERT_NE(std::string("HCmJhl").find(bytes[j]), std::string::npos) << "at " << j;
      i = j;
      continue;
    }
    ASSERT_GE(byte, 0x20) << "control byte at " << i;
    ASSERT_NE(byte, 0x7f) << "DEL at " << i;
    if (byte == 0xc2) {  // U+0080-U+00BF: the C1 controls must not appear
      ASSERT_LT(i + 1, bytes.size());
      ASSERT_GE(static_cast<unsigned char>(bytes[i + 1]), 0xa0) << "C1 control at " << i;
    }
  }
}

// Images made of long runs, each ending at any cell, with glyphs of one to
// three bytes and colours that differ only in bits the terminal cannot show
// (a background of 8-15 shows as 0-7), are sent as the plain render sends
// them.
TEST(TerminalRender, LongRunsAreSentAsThePlainRenderSendsThem) {
  std::mt19937 random(7);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // Mostly printable ASCII, now and then a code of the upper half, a control,
  // or a code next to the edges of printable ASCII.
  auto code = [&pick]() -> std::uint8_t {
    constexpr std::uint8_t kEdges[] = {0x1F, 0x20, 0x7E, 0x7F, 0x80};
    const int kind = pick(0, 29);
    if (kind == 0) return static_cast<std::uint8_t>(pick(0x80, 0xFF));
    if (kind == 1) return static_cast<std::uint8_t>(pick(0, 0x1F));
    if (kind == 2) return kEdges[pick(0, 4)];
    return static_cast<std::uint8_t>(pick(0x20, 0x7E));
  };
  for (int round = 0; round < 40; ++round) {
    TerminalShadow shadow;
    TerminalShadow reference;
    ScreenImage image = BlankImage();
    for (int update = 0; update < 30; ++update) {
      for (int run = pick(1, 12); run > 0; --run) {
        const int row = pick(1, TextScreen::kRows);
        const int first = pick(1, TextScreen::kColumns);
        const int last = std::min(TextScreen::kColumns, first + pick(0, 40));
        const auto foreground = static_cast<std::uint8_t>(pick(0, 2) == 0 ? pick(0, 31) : 7);
        const auto background = static_cast<std::uint8_t>(pick(0, 1) * 8 + pick(0, 1));
        const bool blanks = pick(0, 3) == 0;
        for (int column = first; column <= last; ++column) {
          image.At(row, column) = {blanks ? std::uint8_t{' '} : code(), foreground, background};
        }
      }
      image.cursorRow = pick(1, TextScreen::kRows);
      image.cursorColumn = pick(1, TextScreen::kColumns);
      ASSERT_EQ(test::RenderChanges(shadow, image), test::ReferenceRender(reference, image))
          << "round " << round << ", update " << update;
    }
  }
}

// The rows of `to` that differ from `from`.
RowSet RowsBetween(const ScreenImage& from, const ScreenImage& to) {
  RowSet rows = 0;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (from.cells[static_cast<std::size_t>(row - 1)] !=
        to.cells[static_cast<std::size_t>(row - 1)]) {
      rows |= RowBit(row);
    }
  }
  return rows;
}

std::string RenderRows(TerminalShadow& shadow, const ScreenImage& model, RowSet rows) {
  std::string out(kMostUpdateBytes, '\0');
  out.resize(RenderInto(shadow, model, rows, out.data()));
  return out;
}

// From every whole-screen pattern to every other, and from a window of
// unknown state to each, the render sends what the plain one sends, whether
// it is told all rows or only those that changed.
TEST(TerminalRender, WholeScreensAreSentAsThePlainRenderSendsThem) {
  const std::vector<test::ScreenPattern> patterns = test::WholeScreenPatterns();
  for (const test::ScreenPattern& to : patterns) {
    // A window of unknown state is painted in full, whatever rows are named.
    for (const RowSet rows : {kAllRows, RowBit(25), RowSet{0}}) {
      TerminalShadow fresh;
      TerminalShadow freshReference;
      EXPECT_EQ(RenderRows(fresh, to.image, rows), test::ReferenceRender(freshReference, to.image))
          << "unknown window to " << to.name << ", rows " << rows;
    }
    for (const test::ScreenPattern& from : patterns) {
      for (const bool allRows : {true, false}) {
        TerminalShadow shadow = PaintedShadow(from.image);
        TerminalShadow reference = shadow;
        const RowSet rows = allRows ? kAllRows : RowsBetween(from.image, to.image);
        EXPECT_EQ(RenderRows(shadow, to.image, rows), test::ReferenceRender(reference, to.image))
            << from.name << " to " << to.name << (allRows ? "" : ", changed rows only");
        EXPECT_EQ(RenderRows(shadow, to.image, 0), "") << from.name << " to " << to.name;
      }
    }
  }
}

}  // namespace
}  // namespace kk
