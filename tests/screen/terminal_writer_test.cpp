#include "screen/terminal_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace kk
