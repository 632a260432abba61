#include "batch/progress_line.h"

#include "base/cp437.h"
#include "base/printable_text.h"

namespace kk {
namespace {

// The width assumed where the terminal does not tell its own.
constexpr std::size_t kUsualColumns = 80;

// The first `columns` characters of a UTF-8 text, and how many it kept.
std::string CutToColumns(std::string_view text, std::size_t columns, std::size_t& kept) {
  std::size_t at = 0;
  kept = 0;
  while (at < text.size() && kept < columns) {
    // DecodeUtf8 moves `at` past a whole character, so the cut never splits one.
    DecodeUtf8(text, at);
    ++kept;
  }
  return std::string(text.substr(0, at));
}

std::size_t Percent(std::uint64_t done, std::uint64_t total) {
  // An empty total counts as done, which also avoids a division by zero.
  if (total == 0 || done >= total) return 100;
  return static_cast<std::size_t>(done * 100 / total);
}

}  // namespace

ProgressLine::ProgressLine(BatchStreams& streams, std::string_view name)
    : streams_(streams),
      name_(PrintableText(name)),
      start_(streams.errorIsTerminal ? streams.milliseconds() : 0) {}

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
  // The line stays within the terminal's width less its last column, where
  // a terminal may wrap: a wrapped line would leave a row behind at every
  // redraw. The name gives way first, then the figures.
  const std::size_t room = Room();
  std::size_t figureColumns = 0;
  const std::string shownFigures = CutToColumns(figures, room, figureColumns);
  std::size_t nameColumns = 0;
  const std::string shownName = CutToColumns(name_, room - figureColumns, nameColumns);
  const std::size_t width = nameColumns + figureColumns;
  // Blanks cover what a longer line before left behind, within the room.
  const std::size_t covered = drawnWidth_ < room ? drawnWidth_ : room;
  const std::string rest(covered > width ? covered - width : 0, ' ');
  streams_.writeError("\r" + shownName + shownFigures + rest);
  drawnWidth_ = width > drawnWidth_ ? width : drawnWidth_;
  lastDrawn_ = now;
}

std::size_t ProgressLine::Room() const {
  const int told = streams_.errorColumns ? streams_.errorColumns() : 0;
  return (told > 1 ? static_cast<std::size_t>(told) : kUsualColumns) - 1;
}

void ProgressLine::Clear() {
  if (drawnWidth_ == 0) return;
  const std::size_t room = Room();
  streams_.writeError("\r" + std::string(drawnWidth_ < room ? drawnWidth_ : room, ' ') + "\r");
  drawnWidth_ = 0;
}

}  // namespace kk
