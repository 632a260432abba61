#include "screen/terminal_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "screen/reference_render.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

class FakePort : public TerminalPort {
 public:
  void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::optional<WindowSize> Size() override { return size; }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }

  std::optional<WindowSize> size = WindowSize{80, 25};
  std::vector<std::string> writes;
  std::vector<int> pauses;
};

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
  TerminalWriter writer(port);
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

TEST(TerminalWriter, ASmallWindowShowsOnlyTheNoticeUntilItGrows) {
  FakePort port;
  port.size = WindowSize{80, 24};
  TerminalWriter writer(port);
  writer.Show(ImageWith("banner", 1));
  writer.Show(ImageWith("banner and more", 1));
  ASSERT_EQ(port.writes.size(), 1u) << "the notice is written once";
  EXPECT_TRUE(Mentions(port.writes[0], kWindowTooSmallNotice));
  EXPECT_FALSE(Mentions(port.writes[0], "banner"));

  port.size = WindowSize{81, 25};
  writer.Redraw();
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_TRUE(Mentions(port.writes[1], "banner and more")) << "the latest image, in full";
  EXPECT_TRUE(Mentions(port.writes[1], term::kClearAll)) << "the notice is erased";
}

TEST(TerminalWriter, NarrowWindowsAreTooSmallAndAMissingSizeIsNot) {
  struct Case {
    std::optional<WindowSize> size;
    bool notice;
  };
  const Case cases[] = {
      {WindowSize{79, 25}, true},   {WindowSize{80, 24}, true}, {WindowSize{80, 25}, false},
      {WindowSize{200, 60}, false}, {std::nullopt, false},
  };
  for (const auto& c : cases) {
    FakePort port;
    port.size = c.size;
    TerminalWriter writer(port);
    writer.Show(ImageWith("x", 1));
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(Mentions(port.writes[0], kWindowTooSmallNotice), c.notice);
  }
}

TEST(TerminalWriter, RedrawAfterAResizeRepaintsEverything) {
  FakePort port;
  TerminalWriter writer(port);
  writer.Show(ImageWith("first", 3));
  writer.Redraw();
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[1], port.writes[0]) << "the same full paint as at the start";
}

TEST(TerminalWriter, BeepRingsTheBellAndWaits) {
  FakePort port;
  TerminalWriter writer(port);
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
  void Beep() override {}

 private:
  TerminalWriter& writer_;
  std::function<void(const TextScreen&)> also_;
};

// Drawing as the dialogue draws, at random: texts of every length at every
// place, mostly in a few colours and with many blanks (so that gaps, runs in
// one colour and cleared screens come up), clears, scrolls, zones and moves.
class RandomDrawing {
 public:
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
        if (Pick(0, 3) == 0) screen.ScrollUp();
        break;
      case 9:
        screen.SetCursorVisible(Pick(0, 1) == 1);
        break;
      default:
        screen.WriteText(Text());
        break;
    }
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  static constexpr int kForegrounds[] = {7, 14, 3, 1, 28};
  static constexpr int kBackgrounds[] = {0, 1};

  template <std::size_t N>
  int Colour(const int (&usual)[N], int highest) {
    if (Pick(0, 9) == 0) return Pick(0, highest);
    return usual[static_cast<std::size_t>(Pick(0, static_cast<int>(N) - 1))];
  }

  std::string Text() {
    const int length = Pick(0, 9) == 0 ? Pick(81, 170) : Pick(0, 80);
    std::string text;
    for (int i = 0; i < length; ++i) {
      const int kind = Pick(0, 9);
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
    TerminalWriter writer(port);
    TerminalShadow reference;
    std::vector<std::string> expected;
    Tee tee(writer, [&](const TextScreen& screen) {
      const std::string bytes = test::ReferenceRender(reference, CaptureScreen(screen));
      if (!bytes.empty()) expected.push_back(bytes);
    });
    TextScreen screen;
    screen.SetObserver(&tee);
    screen.ClearScreen();  // the program's first drawing step
    RandomDrawing drawing(seed);
    for (int step = 0; step < 300; ++step) {
      if (drawing.Pick(0, 99) == 0) {
        writer.Redraw();
        reference.Forget();
        expected.push_back(test::ReferenceRender(reference, CaptureScreen(screen)));
      } else {
        drawing.Step(screen);
      }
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
    TerminalWriter touched(touchedPort);
    TerminalWriter full(fullPort);
    Tee tee(touched, [&](const TextScreen& screen) { full.Show(CaptureScreen(screen)); });
    TextScreen screen;
    screen.SetObserver(&tee);
    RandomDrawing drawing(seed);
    for (int step = 0; step < 300; ++step) {
      if (drawing.Pick(0, 29) == 0) {
        const WindowSize size = drawing.Pick(0, 1) == 0 ? WindowSize{80, 25} : WindowSize{60, 20};
        touchedPort.size = size;
        fullPort.size = size;
        touched.Redraw();
        full.Redraw();
      } else {
        drawing.Step(screen);
      }
      ASSERT_EQ(touchedPort.writes, fullPort.writes) << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace kk
