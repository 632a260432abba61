#pragma once
// The progress line of a long conversion on a terminal: the file's name, the
// share of its bytes read and the points written so far, redrawn in place.

#include <cstdint>
#include <string>
#include <string_view>

#include "batch/batch_streams.h"
#include "convert/conversion_pass.h"

namespace kk {

// A file converted in less than this shows no progress line at all.
inline constexpr std::int64_t kProgressDelayMs = 500;
// At most ten redraws a second.
inline constexpr std::int64_t kProgressRedrawMs = 100;

class ProgressLine final : public PassProgress {
 public:
  // The clock starts now; `name` is UTF-8 as given.
  ProgressLine(BatchStreams& streams, std::string_view name);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Draws the line, cut to the terminal's width, when standard error is a
  // terminal, the file has taken kProgressDelayMs so far and the last drawing
  // is kProgressRedrawMs old.
  void Report(const PassCounts& counts, std::uint64_t bytesRead,
              std::uint64_t inputLength) override;
  // Blanks a line that was drawn and puts the cursor back to its start.
  void Clear();

 private:
  // The columns a line may take: the terminal's width less its last column.
  std::size_t Room() const;

  BatchStreams& streams_;
  std::string name_;  // printable; cut at each drawing to fit beside the figures
  std::int64_t start_;
  std::int64_t lastDrawn_ = 0;
  std::size_t drawnWidth_ = 0;  // columns of the line on the terminal; 0: none
};

}  // namespace kk
