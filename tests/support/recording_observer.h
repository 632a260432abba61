#pragma once
// A ScreenObserver that counts what it is told, for tests of when the screen
// reports its changes.

#include "screen/text_screen.h"

namespace kk::test {

class RecordingObserver : public ScreenObserver {
 public:
  void ScreenChanged(const TextScreen&) override { ++changes; }
  void Beep() override { ++beeps; }

  int changes = 0;
  int beeps = 0;
};

}  // namespace kk::test
