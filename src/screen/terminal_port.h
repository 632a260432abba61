#pragma once
// The terminal as the writer sees it: a byte sink with a window size and a
// clock for the beep's wait.

#include <optional>
#include <string_view>

namespace kk {

struct WindowSize {
  int columns;
  int rows;
};

class TerminalPort {
 public:
  virtual ~TerminalPort() = default;
  // Sends the bytes, all of them, in one go.
  virtual void Write(std::string_view bytes) = 0;
  // The window's size now; nullopt when the output is no terminal.
  virtual std::optional<WindowSize> Size() = 0;
  // Waits `milliseconds`; throws Interrupted when a signal ends the run.
  virtual void Pause(int milliseconds) = 0;
};

}  // namespace kk
