#include "screen/terminal_writer.h"

#include <algorithm>
#include <string>

#include "screen/terminal_codes.h"

namespace kk {

std::vector<std::string> BreakIntoLines(std::string_view text, int width) {
  const auto room = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  std::string line;
  auto endLine = [&] {
    lines.push_back(line);
    line.clear();
  };
  auto addWord = [&](std::string_view word) {
    if (!line.empty() && line.size() + 1 + word.size() > room) endLine();
    if (!line.empty()) line += ' ';
    // Only on a line of its own can a word be too long; it fills lines then.
    for (; word.size() > room; word.remove_prefix(room)) {
      line = word.substr(0, room);
      endLine();
    }
    line += word;
  };
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) addWord(text.substr(start, end - start));
    start = end + 1;
  }
  if (!line.empty()) endLine();
  return lines;
}

TerminalWriter::TerminalWriter(TerminalPort& port, std::string_view tooSmallNotice)
    : port_(port), tooSmallNotice_(tooSmallNotice), size_(port.Size()) {}

void TerminalWriter::ScreenChanged(const TextScreen& screen) {
  const RowSet touched = screen.TouchedRows();
  seen_ = true;
  if (!WindowTooSmall()) {
    // Once rendered, the shadow shows every cell of the model.
    latestInShadow_ = true;
    Update(screen.Image(), touched);
    return;
  }
  // Behind the notice the image is kept up to date for the repaint.
  KeepShownImage();
  CaptureRows(screen, touched, latest_);
  Update(latest_, touched);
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
  latestInShadow_ = false;
  seen_ = true;
  Update(latest_, kAllRows);
}

void TerminalWriter::Update(const ScreenImage& model, RowSet rows) {
  if (WindowTooSmall()) {
    if (!showingNotice_) ShowNotice();
    return;
  }
  showingNotice_ = false;
  const std::size_t length = RenderInto(shadow_, model, rows, room_.data());
  if (length > 0) port_.Write(std::string_view(room_.data(), length));
}

void TerminalWriter::KeepShownImage() {
  if (!latestInShadow_) return;
  latest_ = shadow_.shown;
  latestInShadow_ = false;
}

// The notice on a cleared window, a line to a row from the top, as many
// rows as there are. The terminal's state is unknown afterwards.
void TerminalWriter::ShowNotice() {
  std::string notice;
  notice += term::kResetColours;
  notice += term::kClearAll;
  notice += term::kHideCursor;
  const std::vector<std::string> lines = BreakIntoLines(tooSmallNotice_, size_->columns);
  const std::size_t rows = std::min(lines.size(), static_cast<std::size_t>(size_->rows));
  for (std::size_t row = 1; row <= rows; ++row) {
    notice += term::kControlIntro;
    notice += std::to_string(row);
    notice += term::kCursorToFinal;
    notice += lines[row - 1];
  }
  port_.Write(notice);
  showingNotice_ = true;
  KeepShownImage();
  shadow_.Forget();
}

void TerminalWriter::ClearInTerminalColours() {
  KeepShownImage();
  shadow_.Forget();
  port_.Write(term::kClearInTerminalColours);
}

void TerminalWriter::Redraw() {
  size_ = port_.Size();
  KeepShownImage();
  shadow_.Forget();
  showingNotice_ = false;
  if (seen_) Update(latest_, kAllRows);
}

}  // namespace kk
