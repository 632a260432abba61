#pragma once
// The batch mode's standard output and error as strings, its messages in
// German, and a clock that moves on by `step` at every reading.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "batch/batch_streams.h"
#include "messages/messages.h"

namespace kk::test {

struct CapturedStreams {
  CapturedStreams() {
    streams.writeOutput = [this](std::string_view bytes) {
      output += bytes;
      return true;
    };
    streams.writeError = [this](std::string_view bytes) {
      error += bytes;
      return true;
    };
    streams.milliseconds = [this] {
      if (onClock) onClock();
      return now += step;
    };
    streams.texts = &kGermanMessages;
  }
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;

  BatchStreams streams;
  std::string output;
  std::string error;
  std::int64_t now = 0;
  std::int64_t step = 0;
  // Called at every reading of the clock, before it moves on.
  std::function<void()> onClock;
};

}  // namespace kk::test
