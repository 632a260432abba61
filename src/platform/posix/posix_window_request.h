#pragma once
// A terminal window smaller than the screen is asked, once at the start of a
// run, to become 80 x 25, and is given its old size back at the end.

#include <optional>
#include <string>

#include "screen/terminal_port.h"

namespace kk {

// The window operation that asks a terminal to be `size` in characters.
std::string WindowSizeRequest(WindowSize size);

class FullWindowRequest {
 public:
  // Asks through `port` when its window is smaller than the screen, and
  // waits a moment for the window to follow, so that the first screen need
  // not be the notice. A terminal that ignores the request keeps its size.
  // `screenFd` is the descriptor `port` writes to.
  FullWindowRequest(TerminalPort& port, int screenFd);
  ~FullWindowRequest() { GiveBack(); }
  FullWindowRequest(const FullWindowRequest&) = delete;
  FullWindowRequest& operator=(const FullWindowRequest&) = delete;

  // Asks for the size found at the start again when the window has another
  // one now, also after a signal ended the run (the port then writes
  // nothing). Once only; the destructor does it when no one did.
  void GiveBack() noexcept;

 private:
  TerminalPort& port_;
  int screenFd_;
  std::optional<WindowSize> old_;  // the size at the start, when it was asked to change
};

}  // namespace kk
