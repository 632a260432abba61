/*
 * Runs the terminal writer against a port that records its writes and pauses, and checks the
 * recorded bytes. The first tests show hand-made images and change the port's size between calls,
 * to see when the picture and when the notice is sent and how the notice is broken into lines. The
 * later ones attach the writer to a live text screen as its observer and draw on it at random from
 * a seed. There the expected bytes come from a second path fed with the same states: the plain
 * reference render, or a second writer that is given whole images.
 */
#include "screen/terminal_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "screen/reference_render.h"
#include "screen/terminal_codes.h"
#include "support/recording_port.h"

namespace kk {
namespace {

using FakePort = test::RecordingPort;

const std::string_view kWindowTooSmallNotice = kGermanMessages.windowTooSmall;

// Puts one byte of `text` in each cell of `row`, from column 1 on. The bytes are screen codes, not
// UTF-8, and nothing wraps, so the text has to fit in the 80 columns.
ScreenImage ImageWith(std::string_view text, int row) {
  ScreenImage image;
  for (std::size_t i = 0; i < text.size(); ++i) {
    image.At(row, 1 + static_cast<int>(i)).code = static_cast<std::uint8_t>(text[i]);
  }
  return image;
}

bool Mentions(const std::string& bytes, std::string_view part) {
  return bytes.find(part) != std::string::npos;
}

TEST(TerminalWriter, EachOperationIsOneWriteAndNothingWhenNothingChanged) {
  FakePort port;
  TerminalWriter writer(port, kWindowTooSmallNotice);
  // The codes 0x81 and 0xE1 come out as "ü" and "ß". The literal is split before the "e" because a
  // hex escape takes every hex digit that follows, and would read "\xE1e" as one number.
  writer.Show(
      ImageWith("Gr\x81\xE1"
                "e",
                1));
  writer.Show(
      ImageWith("Gr\x81\xE1"
                "e",
                1));
  ASSERT_EQ(port.writes.size(), 1u);
  EXPECT_TRUE(Mentions(port.writes[0], "Grüße"));
}

// The texts that `bytes` puts on the rows it moves to, row by row; other
// control sequences are left out.
std::vector<std::string> RowTexts(const std::string& bytes) {
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '\x1b') {
      // `at + 2` skips the ESC and the '['. The search relies on each sequence being complete and
      // ending in one of these five letters. An 'H' is a cursor move and opens a new row:
      // "\x1b[1;1Hab\x1b[2;1Hc" gives {"ab", "c"}.
      const std::size_t final = bytes.find_first_of("HJmlh", at + 2);
      if (bytes[final] == 'H') rows.emplace_back();
      at = final + 1;
    } else {
      // Text ahead of the first move belongs to no known row and is dropped.
      if (!rows.empty()) rows.back() += bytes[at];
      ++at;
    }
  }
  return rows;
}

// The expected rows come from BreakIntoLines itself, so comparing with them shows only that the
// window holds those lines. The breaking is checked on its own in the NoticeLines tests.
std::vector<std::string> NoticeLines(int width) {
  return BreakIntoLines(kWindowTooSmallNotice, width);
}

TEST(TerminalWriter, ASmallWindowShowsOnlyTheNoticeUntilItGrows) {
  FakePort port;
  port.size = WindowSize{80, 24};
  TerminalWriter writer(port, kWindowTooSmallNotice);
  EXPECT_FALSE(writer.ShowingNotice()) << "nothing is shown before the first update";
  writer.Show(ImageWith("banner", 1));
  // A different image, so that the redraw below can tell whether the writer kept the newest one
  // while the notice hid it.
  writer.Show(ImageWith("banner and more", 1));
  ASSERT_EQ(port.writes.size(), 1u) << "the notice is written once";
  EXPECT_EQ(RowTexts(port.writes[0]), NoticeLines(80));
  EXPECT_FALSE(Mentions(port.writes[0], "banner"));
  EXPECT_TRUE(writer.ShowingNotice());

  port.size = WindowSize{81, 25};
  writer.Redraw();
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_TRUE(Mentions(port.writes[1], "banner and more")) << "the latest image, in full";
  EXPECT_TRUE(Mentions(port.writes[1], term::kClearAll)) << "the notice is erased";
  EXPECT_FALSE(writer.ShowingNotice());
}

TEST(TerminalWriter, NarrowWindowsAreTooSmallAndAMissingSizeIsNot) {
  struct Case {
    std::optional<WindowSize> size;
    bool notice;
  };
  // Both limits are inclusive: 79 columns or 24 rows is one short, 80 by 25 just fits. A port that
  // cannot tell its size gets the picture.
  const Case cases[] = {
      {WindowSize{79, 25}, true},   {WindowSize{80, 24}, true}, {WindowSize{80, 25}, false},
      {WindowSize{200, 60}, false}, {std::nullopt, false},
  };
  for (const auto& c : cases) {
    FakePort port;
    port.size = c.size;
    TerminalWriter writer(port, kWindowTooSmallNotice);
    writer.Show(ImageWith("x", 1));
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(Mentions(port.writes[0], "Dieses Programm"), c.notice);
    EXPECT_EQ(writer.ShowingNotice(), c.notice);
  }
}

TEST(TerminalWriter, TheNoticeIsBrokenAnewForEachSizeAndSaysHowToLeave) {
  FakePort port;
  port.size = WindowSize{20, 24};
  TerminalWriter writer(port, kWindowTooSmallNotice);
  writer.Show(ImageWith("x", 1));
  const std::vector<std::string> narrow = RowTexts(port.writes.back());
  EXPECT_EQ(narrow, NoticeLines(20));
  EXPECT_EQ(narrow.back(), "Strg+C.");
  EXPECT_TRUE(Mentions(port.writes.back(), "Strg+C"));

  port.size = WindowSize{50, 10};
  writer.Redraw();
  EXPECT_EQ(RowTexts(port.writes.back()), NoticeLines(50));

  // At 30 columns the notice breaks into four lines, the second being "Fenster von mindestens 80",
  // so a window of two rows has to lose the end of it.
  port.size = WindowSize{30, 2};
  writer.Redraw();
  const std::vector<std::string> low = RowTexts(port.writes.back());
  ASSERT_EQ(low.size(), 2u) << "no more lines than the window has rows";
  EXPECT_EQ(low[0], NoticeLines(30)[0]);
  EXPECT_TRUE(writer.ShowingNotice());
}

// The longest word, "mindestens", has 10 letters, so from width 20 on no word needs cutting. The
// notice is plain ASCII, which lets size() stand for columns.
TEST(NoticeLines, FitEveryWidthFromTwentyOnAndBreakOnlyBetweenWords) {
  for (int width = 20; width <= 80; ++width) {
    const std::vector<std::string> lines = NoticeLines(width);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << width << ": " << line;
      EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << width;
      if (i + 1 < lines.size()) {
        // The first word of the next line, or all of it if it has no blank, since find then
        // returns npos. It must not have fitted here: at width 20, "Dieses Programm" and "braucht"
        // would take 15 + 1 + 7 = 23.
        const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(line.size() + 1 + next.size(), static_cast<std::size_t>(width))
            << width << ": \"" << next << "\" would still fit on \"" << line << "\"";
      }
      // Joined by single blanks the lines must give the notice back, so no word is lost, doubled
      // or cut.
      joined += (i == 0 ? "" : " ") + line;
    }
    EXPECT_EQ(joined, kWindowTooSmallNotice) << width;
  }
  EXPECT_EQ(NoticeLines(80),
            (std::vector<std::string>{
                "Dieses Programm braucht ein Fenster von mindestens 80 Spalten und 25 Zeilen.",
                "Beenden mit Strg+C."}));
  EXPECT_EQ(NoticeLines(20),
            (std::vector<std::string>{"Dieses Programm", "braucht ein Fenster", "von mindestens 80",
                                      "Spalten und 25", "Zeilen. Beenden mit", "Strg+C."}));
}

TEST(NoticeLines, AWordLongerThanALineIsCut) {
  // "mindestens" does not fit behind "ab", so it starts a line and is cut every four letters. The
  // rest, "ns", would need 5 columns together with "80", so "80" gets its own line.
  EXPECT_EQ(BreakIntoLines("ab mindestens 80", 4),
            (std::vector<std::string>{"ab", "mind", "este", "ns", "80"}));
  // Runs of blanks count as one, and those at either end vanish.
  EXPECT_EQ(BreakIntoLines("  two  blanks ", 20), (std::vector<std::string>{"two blanks"}));
  EXPECT_TRUE(BreakIntoLines("", 20).empty());
}

TEST(TerminalWriter, RedrawAfterAResizeRepaintsEverything) {
  FakePort port;
  TerminalWriter writer(port, kWindowTooSmallNotice);
  writer.Show(ImageWith("first", 3));
  writer.Redraw();
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[1], port.writes[0]) << "the same full paint as at the start";
}

// After the clear in the terminal's own colours the writer knows nothing of
// the window, so that a later image is painted in full.
TEST(TerminalWriter, AClearInTheTerminalsColoursForgetsTheWindow) {
  FakePort port;
  TerminalWriter writer(port, kWindowTooSmallNotice);
  const ScreenImage image = ImageWith("Ende", 1);
  writer.Show(image);
  writer.ClearInTerminalColours();
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[1], term::kClearInTerminalColours);
  writer.Show(image);
  ASSERT_EQ(port.writes.size(), 3u);
  EXPECT_EQ(port.writes[2], port.writes[0]) << "a repaint as of an unknown window";
}

TEST(TerminalWriter, BeepRingsTheBellAndWaits) {
  FakePort port;
  TerminalWriter writer(port, kWindowTooSmallNotice);
  writer.Beep();
  EXPECT_EQ(port.writes, std::vector<std::string>{"\a"});
  EXPECT_EQ(port.pauses, std::vector<int>{400});
}

// --- Only the touched rows ---------------------------------------------------

// Passes each change to the writer and then to `also`, which sees the same
// state of the model.
class Tee : public ScreenObserver {
 public:
  Tee(TerminalWriter& writer, std::function<void(const TextScreen&)> also)
      : writer_(writer), also_(std::move(also)) {}
  void ScreenChanged(const TextScreen& screen) override {
    writer_.ScreenChanged(screen);
    also_(screen);
  }
  // Swallowed, so that no bell adds a write that the expected list does not have.
  void Beep() override {}

 private:
  // Held by reference: the writer must outlive the Tee.
  TerminalWriter& writer_;
  std::function<void(const TextScreen&)> also_;
};

// Drawing as the dialogue draws, at random: texts of every length at every
// place, mostly in a few colours and with many blanks (so that gaps, runs in
// one colour and cleared screens come up), clears, scrolls, zones and moves.
class RandomDrawing {
 public:
  // A seed repeats its drawing within one build. Another standard library may map the same random
  // numbers to other picks, so a failing seed need not fail elsewhere.
  explicit RandomDrawing(unsigned seed) : random_(seed) {}

  void Step(TextScreen& screen) {
    switch (Pick(0, 13)) {
      case 0:
        screen.ClearScreen();
        break;
      case 1:
        screen.SetColours(Colour(kForegrounds, 31), Colour(kBackgrounds, 15));
        break;
      case 2:
        screen.SetColours(Colour(kForegrounds, 31));
        break;
      case 3:
      case 4:
        screen.MoveCursor(Pick(1, 25), Pick(1, 80));
        break;
      case 5:
        screen.WriteTextUnfitted(Text());
        break;
      case 6:
        screen.NewLine();
        break;
      case 7:
        screen.NextZone();
        break;
      case 8:
        // Scrolls are kept rare, one step in 56 on average (1/14 * 1/4), so that drawings stay on
        // the screen for a while.
        if (Pick(0, 3) == 0) {
          screen.MoveCursor(TextScreen::kRows, 1);
          screen.NewLine();  // a scroll
        }
        break;
      case 9:
        screen.SetCursorVisible(Pick(0, 1) == 1);
        break;
      // 10 to 13 land here, so four steps in fourteen write text.
      default:
        screen.WriteText(Text());
        break;
    }
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  // 28 is 16 + 12, a blinking colour.
  static constexpr int kForegrounds[] = {7, 14, 3, 1, 28};
  static constexpr int kBackgrounds[] = {0, 1};

  template <std::size_t N>
  int Colour(const int (&usual)[N], int highest) {
    // One pick in ten takes any colour up to `highest`; the others stay with the usual few, so
    // that neighbouring texts often share a colour.
    if (Pick(0, 9) == 0) return Pick(0, highest);
    return usual[static_cast<std::size_t>(Pick(0, static_cast<int>(N) - 1))];
  }

  std::string Text() {
    // One text in ten is longer than a row of 80 cells, up to more than two rows.
    const int length = Pick(0, 9) == 0 ? Pick(81, 170) : Pick(0, 80);
    std::string text;
    for (int i = 0; i < length; ++i) {
      const int kind = Pick(0, 9);
      // Of ten characters, on average four are blanks, four lie between '0' and 'Z', and two are
      // any byte at all, control codes included.
      text.push_back(kind < 4   ? ' '
                     : kind < 8 ? static_cast<char>(Pick('0', 'Z'))
                                : static_cast<char>(Pick(0, 255)));
    }
    return text;
  }

  std::mt19937 random_;
};

TEST(TerminalWriterRows, SendsWhatAFullCompareOfEveryCellSends) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    FakePort port;
    TerminalWriter writer(port, kWindowTooSmallNotice);
    TerminalShadow reference;
    std::vector<std::string> expected;
    Tee tee(writer, [&](const TextScreen& screen) {
      const std::string bytes = test::ReferenceRender(reference, screen.Image());
      // The writer makes no write when nothing changed, so an empty render must not be counted
      // either.
      if (!bytes.empty()) expected.push_back(bytes);
    });
    TextScreen screen;
    // The screen keeps a pointer to the Tee. Declared after it, the screen is destroyed first.
    screen.SetObserver(&tee);
    screen.ClearScreen();  // the program's first drawing step
    RandomDrawing drawing(seed);
    for (int step = 0; step < 300; ++step) {
      if (drawing.Pick(0, 99) == 0) {
        writer.Redraw();
        // Redraw does not pass through the Tee, so the reference is brought along by hand:
        // forgetting its shadow makes the next render a full paint, like the writer's.
        reference.Forget();
        expected.push_back(test::ReferenceRender(reference, screen.Image()));
      } else {
        drawing.Step(screen);
      }
      // Equal counts come first, so that the two last entries compared below belong to the same
      // update.
      ASSERT_EQ(port.writes.size(), expected.size()) << "seed " << seed << ", step " << step;
      if (!expected.empty()) {
        ASSERT_EQ(port.writes.back(), expected.back()) << "seed " << seed << ", step " << step;
      }
    }
  }
}

TEST(TerminalWriterRows, KeepsUpWithTheModelWhileTheNoticeShows) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    FakePort touchedPort;
    FakePort fullPort;
    TerminalWriter touched(touchedPort, kWindowTooSmallNotice);
    TerminalWriter full(fullPort, kWindowTooSmallNotice);
    // Both writers see each change: one as an observer of the screen, the other as a whole image
    // through Show.
    Tee tee(touched, [&](const TextScreen& screen) { full.Show(screen.Image()); });
    TextScreen screen;
    screen.SetObserver(&tee);
    RandomDrawing drawing(seed);
    for (int step = 0; step < 300; ++step) {
      if (drawing.Pick(0, 29) == 0) {
        // 60 by 20 brings up the notice and 80 by 25 the picture. What is drawn under the notice
        // must appear once the window grows, and the same size may come twice in a row.
        const WindowSize size = drawing.Pick(0, 1) == 0 ? WindowSize{80, 25} : WindowSize{60, 20};
        touchedPort.size = size;
        fullPort.size = size;
        touched.Redraw();
        full.Redraw();
      } else {
        drawing.Step(screen);
      }
      // The whole histories are compared, so a write that only one of the writers makes fails at
      // the step where it happens.
      ASSERT_EQ(touchedPort.writes, fullPort.writes) << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace kk
