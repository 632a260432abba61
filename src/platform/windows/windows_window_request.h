#pragma once
// A console window smaller than the screen is made 80 x 25, where the console
// allows it, for the run, and given its old size back at the end unless the
// user sized it since.

namespace kk {

class FullConsoleWindow {
 public:
  // Grows the window of the console screen buffer `output` (a HANDLE), and
  // the buffer first where it is too small for the window. A console that
  // refuses either keeps its size, and the run shows the notice.
  explicit FullConsoleWindow(void* output) noexcept;
  ~FullConsoleWindow() { GiveBack(); }
  FullConsoleWindow(const FullConsoleWindow&) = delete;
  FullConsoleWindow& operator=(const FullConsoleWindow&) = delete;

  // Puts back the window's size and the buffer's, when they were changed
  // and the window is still 80 x 25: a window the user sized during the run
  // stays as it is. Once only; the destructor does it when no one did.
  void GiveBack() noexcept;

 private:
  void* output_;
  bool changed_ = false;
  bool bufferGrown_ = false;
  short oldColumns_ = 0;  // the window's size at the start
  short oldRows_ = 0;
  short oldBufferColumns_ = 0;  // the buffer's size at the start
  short oldBufferRows_ = 0;
};

}  // namespace kk
