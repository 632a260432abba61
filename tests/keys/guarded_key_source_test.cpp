#include "keys/guarded_key_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "dialogue/keyboard.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"
#include "support/recording_port.h"
#include "support/screen_text.h"

namespace kk {
namespace {

using Clock = GuardedKeySource::Clock;
using std::chrono::milliseconds;

// Keys typed at given times on a clock of the test's own: a key is there once
// the clock has reached its time, and waiting for it moves the clock on.
class TimedKeys : public KeySource {
 public:
  struct Typed {
    int atMs;
    std::uint8_t code;
  };

  TimedKeys(std::initializer_list<Typed> typed) : typed_(typed) {}
  // The same text typed from `startMs` on, one key every `stepMs`.
  TimedKeys(std::string_view text, int startMs, int stepMs) {
    for (char byte : text) {
      typed_.push_back({startMs, static_cast<std::uint8_t>(byte)});
      startMs += stepMs;
    }
  }

  Key NextKey() override {
    if (typed_.empty()) throw InputClosed{};
    const Typed next = typed_.front();
    typed_.pop_front();
    nowMs = std::max(nowMs, next.atMs);
    return Key{next.code, false};
  }
  void DropTypedKeys() override {
    while (!typed_.empty() && typed_.front().atMs <= nowMs) typed_.pop_front();
  }

  Clock::time_point Now() const { return Clock::time_point{} + milliseconds(nowMs); }

  int nowMs = 0;

 private:
  std::deque<Typed> typed_;
};

// A guard over `keys` that is blind until `seenFromMs` and whose beep takes
// kBeepWaitMs of the keys' clock.
struct Guarded {
  Guarded(TimedKeys& keys, int seenFromMs)
      : keys(keys),
        guard(
            keys, [this, seenFromMs] { return this->keys.nowMs < seenFromMs; },
            [this] {
              ++beeps;
              this->keys.nowMs += kBeepWaitMs;
            },
            [this] { return this->keys.Now(); }) {}
  TimedKeys& keys;
  int beeps = 0;
  GuardedKeySource guard;
};

// Seven keys at 50 to 150 ms from each other are one burst: one beep, and
// none of them gets through, also those typed while the beep sounds.
TEST(GuardedKeySource, ABurstOfBlindKeysBeepsOnceAndNoneOfItPasses) {
  TimedKeys keys{{0, 'I'},   {150, 'N'}, {250, '.'},  {400, 'T'},
                 {450, 'X'}, {600, 'T'}, {700, '\r'}, {1200, 'a'}};
  Guarded guarded(keys, 1000);
  EXPECT_EQ(guarded.guard.NextKey(), (Key{'a', false}));
  EXPECT_EQ(guarded.beeps, 1);
}

TEST(GuardedKeySource, BlindKeysFurtherApartThanTheGapAreBurstsOfTheirOwn) {
  const int apart = kBeepWaitMs + static_cast<int>(kBlindBurstGap.count());
  TimedKeys keys{{0, 'a'}, {100, 'b'}, {100 + apart, 'c'}, {200 + apart, 'd'}, {5000, 'e'}};
  Guarded guarded(keys, 4000);
  EXPECT_EQ(guarded.guard.NextKey(), (Key{'e', false}));
  EXPECT_EQ(guarded.beeps, 2);
}

TEST(GuardedKeySource, KeysTypedWhileSeenPassAsTheyCame) {
  TimedKeys keys("ja\r", 0, 100);
  Guarded guarded(keys, 0);
  for (char expected : std::string("ja\r")) {
    EXPECT_EQ(guarded.guard.NextKey(), (Key{static_cast<std::uint8_t>(expected), false}));
  }
  EXPECT_EQ(guarded.beeps, 0);
}

TEST(GuardedKeySource, TheEndOfTheInputPassesOnAlsoWhileUnseen) {
  TimedKeys keys("ab", 0, 100);
  Guarded guarded(keys, 10000);
  EXPECT_THROW(guarded.guard.NextKey(), InputClosed);
  EXPECT_EQ(guarded.beeps, 1);
}

// Wired as the program wires it: the writer says whether its notice shows,
// the screen beeps for a dropped burst. The window is made larger while the
// beep sounds; the answer typed after that is taken, and nothing before it.
TEST(GuardedKeySource, KeysTypedWhileTheWindowIsTooSmallAreNotTakenAsAnswers) {
  test::RecordingPort port;
  port.size = WindowSize{80, 24};
  TerminalWriter writer(port, "notice");
  TextScreen screen;
  screen.SetObserver(&writer);
  screen.ClearScreen();
  ASSERT_TRUE(writer.ShowingNotice());

  TimedKeys typed{{0, 'J'}, {100, 'N'}, {200, '\r'}, {1500, 'j'}, {1600, 'a'}, {1700, '\r'}};
  int beeps = 0;
  GuardedKeySource keys(
      typed, [&writer] { return writer.ShowingNotice(); },
      [&] {
        screen.Beep();
        ++beeps;
        typed.nowMs += kBeepWaitMs;
        port.size = WindowSize{80, 25};
        writer.Redraw();
      },
      [&typed] { return typed.Now(); });
  Keyboard keyboard(screen, keys);
  EXPECT_EQ(keyboard.PromptText("? ", false), "ja");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(port.pauses, (std::vector<int>{kBeepWaitMs}));
  EXPECT_EQ(test::RowText(screen, 1).substr(0, 5), "? ja ");
}

}  // namespace
}  // namespace kk
