#include "platform/windows/windows_window_request.h"

#include <algorithm>

#include "platform/windows/windows_api.h"
#include "screen/text_screen.h"

namespace kk {
namespace {

constexpr SHORT kColumns = TextScreen::kColumns;
constexpr SHORT kRows = TextScreen::kRows;

// A window of `columns` x `rows` that starts where `window` starts, moved up
// or left as far as it must to lie within a buffer of `buffer`.
SMALL_RECT WindowOfSize(const SMALL_RECT& window, COORD buffer, SHORT columns, SHORT rows) {
  SMALL_RECT sized{};
  sized.Left = std::max<SHORT>(0, std::min<SHORT>(window.Left, buffer.X - columns));
  sized.Top = std::max<SHORT>(0, std::min<SHORT>(window.Top, buffer.Y - rows));
  sized.Right = static_cast<SHORT>(sized.Left + columns - 1);
  sized.Bottom = static_cast<SHORT>(sized.Top + rows - 1);
  return sized;
}

}  // namespace

FullConsoleWindow::FullConsoleWindow(void* output) noexcept : output_(output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (output_ == nullptr || !GetConsoleScreenBufferInfo(output_, &info)) return;
  const auto columns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const auto rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  if (columns >= kColumns && rows >= kRows) return;
  const COORD largest = GetLargestConsoleWindowSize(output_);
  // No screen of the display holds the window: asking would only fail.
  if (largest.X != 0 && (largest.X < kColumns || largest.Y < kRows)) return;
  const COORD buffer{std::max(info.dwSize.X, kColumns), std::max(info.dwSize.Y, kRows)};
  const bool grow = buffer.X != info.dwSize.X || buffer.Y != info.dwSize.Y;
  if (grow && !SetConsoleScreenBufferSize(output_, buffer)) return;
  const SMALL_RECT full = WindowOfSize(info.srWindow, buffer, kColumns, kRows);
  if (!SetConsoleWindowInfo(output_, TRUE, &full)) {
    if (grow) SetConsoleScreenBufferSize(output_, info.dwSize);
    return;
  }
  changed_ = true;
  bufferGrown_ = grow;
  oldColumns_ = columns;
  oldRows_ = rows;
  oldBufferColumns_ = info.dwSize.X;
  oldBufferRows_ = info.dwSize.Y;
}

void FullConsoleWindow::GiveBack() noexcept {
  if (!changed_) return;
  changed_ = false;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  // A window the user sized during the run keeps the size the user chose.
  const auto columns = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const auto rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  if (columns != kColumns || rows != kRows) return;
  // The window shrinks first: a buffer may never be smaller than its window.
  const SMALL_RECT old = WindowOfSize(info.srWindow, info.dwSize, oldColumns_, oldRows_);
  SetConsoleWindowInfo(output_, TRUE, &old);
  if (bufferGrown_) SetConsoleScreenBufferSize(output_, COORD{oldBufferColumns_, oldBufferRows_});
}

}  // namespace kk
