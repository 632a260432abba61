#include "screen/terminal_writer.h"

#include <string>

#include "screen/terminal_codes.h"

namespace kk {

TerminalWriter::TerminalWriter(TerminalPort& port) : port_(port), size_(port.Size()) {}

void TerminalWriter::ScreenChanged(const TextScreen& screen) {
  const RowSet touched = screen.TouchedRows();
  CaptureRows(screen, touched, latest_);
  seen_ = true;
  Update(touched);
}

void TerminalWriter::Beep() {
  port_.Write(term::kBell);
  port_.Pause(kBeepWaitMs);
}

bool TerminalWriter::WindowTooSmall() const noexcept {
  return size_ && (size_->columns < TextScreen::kColumns || size_->rows < TextScreen::kRows);
}

void TerminalWriter::Show(const ScreenImage& image) {
  latest_ = image;
  seen_ = true;
  Update(kAllRows);
}

void TerminalWriter::Update(RowSet rows) {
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
  const std::size_t length = RenderInto(shadow_, latest_, rows, room_.data());
  if (length > 0) port_.Write(std::string_view(room_.data(), length));
}

void TerminalWriter::Redraw() {
  size_ = port_.Size();
  shadow_.Forget();
  showingNotice_ = false;
  if (seen_) Update(kAllRows);
}

}  // namespace kk
