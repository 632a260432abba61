#pragma once
// A TerminalPort that keeps every write and pause, with a window size the
// test sets.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/terminal_port.h"

namespace kk::test {

class RecordingPort : public TerminalPort {
 public:
  void Write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::optional<WindowSize> Size() override { return size; }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }

  std::optional<WindowSize> size = WindowSize{80, 25};
  std::vector<std::string> writes;
  std::vector<int> pauses;
};

}  // namespace kk::test
