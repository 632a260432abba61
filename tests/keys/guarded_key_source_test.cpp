#include "keys/guarded_key_source.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_end.h"
#include "dialogue/keyboard.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"
#include "support/recording_port.h"
#include "support/scripted_keys.h"

namespace kk {
namespace {

using test::kEnterKey;
using test::ScriptedKeySource;

TEST(GuardedKeySource, DropsEveryKeyWhileUnseenAndPassesTheRest) {
  ScriptedKeySource typed{"abc"};
  int asked = 0;
  int refused = 0;
  // Unseen for the first two keys only.
  GuardedKeySource keys(
      typed, [&asked] { return ++asked <= 2; }, [&refused] { ++refused; });
  EXPECT_EQ(keys.NextKey(), (Key{'c', false}));
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(typed.KeysLeft(), 0u);
}

TEST(GuardedKeySource, TheEndOfTheInputPassesOnAlsoWhileUnseen) {
  ScriptedKeySource typed{"ab"};
  int refused = 0;
  GuardedKeySource keys(
      typed, [] { return true; }, [&refused] { ++refused; });
  EXPECT_THROW(keys.NextKey(), InputClosed);
  EXPECT_EQ(refused, 2);
}

// Wired as the program wires it: the writer says whether its notice shows,
// the screen beeps for a dropped key.
TEST(GuardedKeySource, KeysTypedWhileTheWindowIsTooSmallAreNotTakenAsAnswers) {
  test::RecordingPort port;
  port.size = WindowSize{60, 20};
  TerminalWriter writer(port);
  TextScreen screen;
  screen.SetObserver(&writer);
  screen.ClearScreen();
  ASSERT_TRUE(writer.ShowingNotice());

  ScriptedKeySource typed{"JN", "ja", kEnterKey};
  int beeps = 0;
  GuardedKeySource keys(
      typed, [&writer] { return writer.ShowingNotice(); },
      [&] {
        screen.Beep();
        // The user sees the notice after two keys and makes the window larger.
        if (++beeps == 2) {
          port.size = WindowSize{80, 25};
          writer.Redraw();
        }
      });
  Keyboard keyboard(screen, keys);
  EXPECT_EQ(keyboard.PromptText("? ", false), "ja");
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(port.pauses, (std::vector<int>{kBeepWaitMs, kBeepWaitMs}));
  int bells = 0;
  for (const std::string& bytes : port.writes) bells += bytes == "\a" ? 1 : 0;
  EXPECT_EQ(bells, 2);
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "? ja");
}

}  // namespace
}  // namespace kk
