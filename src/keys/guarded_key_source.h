#pragma once
// Keys from another source, kept from the dialogue while the user cannot see
// it: keys typed blind are dropped, with one beep for a burst of them,
// instead of being taken as answers.

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "keys/key.h"

namespace kk {

// Blind keys that come closer together than this belong to one burst, which
// beeps once.
inline constexpr std::chrono::milliseconds kBlindBurstGap{500};

class GuardedKeySource : public KeySource {
 public:
  using Clock = std::chrono::steady_clock;

  // While `unseen()` holds, every key from `keys` is dropped: the first of a
  // burst calls `refused()` (the beep), and whatever was typed until it
  // returns is dropped with it. `now` reads the clock (tests pass their own).
  GuardedKeySource(KeySource& keys, std::function<bool()> unseen, std::function<void()> refused,
                   std::function<Clock::time_point()> now = &Clock::now)
      : keys_(keys),
        unseen_(std::move(unseen)),
        refused_(std::move(refused)),
        now_(std::move(now)) {}

  // The next key typed while the dialogue can be seen; what `keys` throws
  // passes on.
  Key NextKey() override {
    for (;;) {
      const Key key = keys_.NextKey();
      if (!unseen_()) return key;
      DropBlindKey();
    }
  }

  void DropTypedKeys() override { keys_.DropTypedKeys(); }

 private:
  void DropBlindKey() {
    if (!lastDrop_ || now_() - *lastDrop_ >= kBlindBurstGap) refused_();
    // Typed during the beep: the same burst, dropped now rather than one by one.
    keys_.DropTypedKeys();
    lastDrop_ = now_();
  }

  KeySource& keys_;
  std::function<bool()> unseen_;
  std::function<void()> refused_;
  std::function<Clock::time_point()> now_;
  std::optional<Clock::time_point> lastDrop_;  // when the last blind key was dropped
};

}  // namespace kk
