#include "screen/terminal_writer.h"

#include <string>

#include "screen/terminal_codes.h"

namespace kk {

TerminalWriter::TerminalWriter(TerminalPort& port) : port_(port), size_(port.Size()) {}

void TerminalWriter::ScreenChanged(const TextScreen& screen) { Show(CaptureScreen(screen)); }

void TerminalWriter::Beep() {
  port_.Write(term::kBell);
  port_.Pause(kBeepWaitMs);
}

bool TerminalWriter::WindowTooSmall() const noexcept {
  return size_ && (size_->columns < TextScreen::kColumns || size_->rows < TextScreen::kRows);
}

void TerminalWriter::Show(const ScreenImage& image) {
  latest_ = image;
  if (WindowTooSmall()) {
    if (showingNotice_) return;
    std::string notice;
    notice += term::kResetColours;
    notice += term::kClearAll;
    notice += term::kCursorHome;
    notice += kWindowTooSmallNotice;
    port_.Write(notice);
    showingNotice_ = true;
    shadow_.Forget();
    return;
  }
  showingNotice_ = false;
  const std::string bytes = RenderChanges(shadow_, image);
  if (!bytes.empty()) port_.Write(bytes);
}

void TerminalWriter::Redraw() {
  size_ = port_.Size();
  shadow_.Forget();
  showingNotice_ = false;
  if (latest_) Show(*latest_);
}

}  // namespace kk
