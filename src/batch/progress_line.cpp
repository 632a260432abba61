#include "batch/progress_line.h"

#include "base/cp437.h"
#include "base/printable_text.h"

namespace kk {
namespace {

// The name keeps the line within 79 columns beside "100 %, 9999999999 Punkte".
constexpr std::size_t kNameColumns = 48;

// The first `columns` characters of a UTF-8 text, and how many it kept.
std::string CutToColumns(std::string_view text, std::size_t columns, std::size_t& kept) {
  std::size_t at = 0;
  kept = 0;
  while (at < text.size() && kept < columns) {
    DecodeUtf8(text, at);
    ++kept;
  }
  return std::string(text.substr(0, at));
}

std::size_t Percent(std::uint64_t done, std::uint64_t total) {
  if (total == 0 || done >= total) return 100;
  return static_cast<std::size_t>(done * 100 / total);
}

}  // namespace

ProgressLine::ProgressLine(BatchStreams& streams, std::string_view name)
    : streams_(streams), start_(streams.errorIsTerminal ? streams.milliseconds() : 0) {
  name_ = CutToColumns(PrintableText(name), kNameColumns, nameColumns_);
}

void ProgressLine::Report(const PassCounts& counts, std::uint64_t bytesRead,
                          std::uint64_t inputLength) {
  if (!streams_.errorIsTerminal) return;
  const std::int64_t now = streams_.milliseconds();
  if (now - start_ < kProgressDelayMs) return;
  if (drawnWidth_ != 0 && now - lastDrawn_ < kProgressRedrawMs) return;
  // A pipe has no length to measure the share against.
  const std::string figures =
      ": " + (inputLength == 0 && bytesRead > 0
                  ? Fill(streams_.texts->progressWithoutShare, {std::to_string(counts.points)})
                  : Fill(streams_.texts->progress, {std::to_string(Percent(bytesRead, inputLength)),
                                                    std::to_string(counts.points)}));
  const std::size_t width = nameColumns_ + figures.size();
  // Blanks cover what a longer line before left behind.
  const std::string rest(drawnWidth_ > width ? drawnWidth_ - width : 0, ' ');
  streams_.writeError("\r" + name_ + figures + rest);
  drawnWidth_ = width > drawnWidth_ ? width : drawnWidth_;
  lastDrawn_ = now;
}

void ProgressLine::Clear() {
  if (drawnWidth_ == 0) return;
  streams_.writeError("\r" + std::string(drawnWidth_, ' ') + "\r");
  drawnWidth_ = 0;
}

}  // namespace kk
