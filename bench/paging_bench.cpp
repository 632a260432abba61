// Paging the comparison through a long file: the real comparison phase with
// its screen model and terminal writer, the files held in memory, the bytes
// written to /dev/null. Beside it, in the same run and to the same sink, a
// plain writer that sends the bytes of one page in the same writes. Prints
// the best time of the repeats per page, and the ratio of the two; and, to
// show where the time goes, the phase with the screen not shown and the
// phase shown to a port that makes no system call.
//
// Usage: paging_bench [lines] [repeats]

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "compare/run_comparison.h"
#include "files/text_files.h"
#include "keys/keyboard.h"
#include "point_lines.h"
#include "screen/terminal_port.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"
#include "services/console_services.h"
#include "support/memory_file_system.h"

namespace {

// Writes to /dev/null, so each write costs its system call, and counts. When
// asked, it keeps the writes of one page. A silent port makes no system call.
class DiscardingPort final : public kk::TerminalPort {
 public:
  explicit DiscardingPort(bool silent = false) : fd_(open("/dev/null", O_WRONLY)), silent_(silent) {
    if (fd_ < 0) {
      std::perror("/dev/null");
      std::exit(1);
    }
  }
  ~DiscardingPort() override { close(fd_); }

  void Write(std::string_view bytes) override {
    if (!silent_ && write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror("write");
      std::exit(1);
    }
    bytes_ += bytes.size();
    ++writes_;
    if (keptPage_ == page_) kept_.emplace_back(bytes);
  }
  std::optional<kk::WindowSize> Size() override { return kk::WindowSize{80, 25}; }
  void Pause(int) override {}

  // The page now being drawn: the number of keys taken so far.
  void SetPage(long page) { page_ = page; }
  void KeepPage(long page) { keptPage_ = page; }
  const std::vector<std::string>& Kept() const { return kept_; }
  std::uint64_t Bytes() const { return bytes_; }
  std::uint64_t Writes() const { return writes_; }

 private:
  int fd_;
  bool silent_;
  long page_ = 0;
  long keptPage_ = -1;
  std::vector<std::string> kept_;
  std::uint64_t bytes_ = 0;
  std::uint64_t writes_ = 0;
};

// "J" to the offer of the comparison, then a blank for every page.
class PagingKeys final : public kk::KeySource {
 public:
  explicit PagingKeys(DiscardingPort& port) : port_(port) {}
  kk::Key NextKey() override {
    port_.SetPage(++taken_);
    return kk::Key{static_cast<std::uint8_t>(taken_ == 1 ? 'J' : ' '), false};
  }
  long Taken() const { return taken_; }

 private:
  DiscardingPort& port_;
  long taken_ = 0;
};

// The input points, and the same points as the conversion writes them.
void MakeFiles(long lines, kk::test::MemoryFileSystem& files) {
  std::string oldText;
  std::string newText;
  PointLines points;
  char line[96];
  for (long n = 0; n < lines; ++n) {
    const std::string_view point = points.Next();
    oldText += point;
    char name[16];
    double east = 0;
    double north = 0;
    double height = 0;
    std::sscanf(std::string(point).c_str(), "%15s %lf %lf %lf", name, &east, &north, &height);
    std::snprintf(line, sizeof line, "%12s   %15.3f%15.3f%11.3f\r\n", name, east, north, height);
    newText += line;
  }
  files.AddFile("OLD.TXT", oldText);
  files.AddFile("NEW.KOR", newText);
}

struct PagingRun {
  double seconds;
  long pages;
};

// The whole comparison phase, from the offer to the key after the last page;
// without `shown` the writer is not told, so only the model, the files and
// the paging itself are timed.
PagingRun PageThrough(kk::test::MemoryFileSystem& fileSystem, DiscardingPort& port,
                      bool shown = true) {
  kk::TerminalWriter writer(port);
  kk::TextScreen screen;
  if (shown) screen.SetObserver(&writer);
  PagingKeys keys(port);
  kk::Keyboard keyboard(screen, keys);
  kk::TextFiles files(fileSystem);
  kk::ConsoleServices console{screen, keyboard, files};
  const auto start = std::chrono::steady_clock::now();
  kk::RunComparison(console, "OLD.TXT", "NEW.KOR");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Keys: the offer, one after each page, and one after the final status.
  return {seconds, keys.Taken() - 1};
}

double WritePlainly(const std::vector<std::string>& page, long pages, DiscardingPort& port) {
  const auto start = std::chrono::steady_clock::now();
  for (long p = 0; p < pages; ++p) {
    for (const std::string& chunk : page) port.Write(chunk);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
  kk::test::MemoryFileSystem fileSystem;
  MakeFiles(std::max(lines, 36L), fileSystem);

  // The bytes of the second page, a page like every later one.
  DiscardingPort capture;
  capture.KeepPage(2);
  PageThrough(fileSystem, capture);
  const std::vector<std::string> page = capture.Kept();
  std::size_t pageBytes = 0;
  for (const std::string& chunk : page) pageBytes += chunk.size();

  double bestPaging = 1e30;
  double bestPlain = 1e30;
  double bestUnshown = 1e30;
  double bestSilent = 1e30;
  long pages = 0;
  std::uint64_t bytesPerRun = 0;
  for (int round = 0; round < repeats; ++round) {
    DiscardingPort port;
    const PagingRun run = PageThrough(fileSystem, port);
    pages = run.pages;
    bytesPerRun = port.Bytes();
    bestPaging = std::min(bestPaging, run.seconds);
    bestPlain = std::min(bestPlain, WritePlainly(page, run.pages, port));
    bestUnshown = std::min(bestUnshown, PageThrough(fileSystem, port, false).seconds);
    DiscardingPort silent(true);
    bestSilent = std::min(bestSilent, PageThrough(fileSystem, silent).seconds);
  }
  const double pagingUs = bestPaging * 1e6 / static_cast<double>(pages);
  const double plainUs = bestPlain * 1e6 / static_cast<double>(pages);
  std::printf("comparison paging: %ld lines, %ld pages, best of %d\n", lines, pages, repeats);
  std::printf("  one page: %zu bytes in %zu writes (whole run: %.1f bytes a page)\n", pageBytes,
              page.size(), static_cast<double>(bytesPerRun) / static_cast<double>(pages));
  std::printf("  comparison phase  %8.2f us a page\n", pagingUs);
  std::printf("  plain writer      %8.2f us a page\n", plainUs);
  std::printf("  (the phase with the screen not shown: %.2f us a page)\n",
              bestUnshown * 1e6 / static_cast<double>(pages));
  std::printf("  (the phase shown, the port making no system call: %.2f us a page)\n",
              bestSilent * 1e6 / static_cast<double>(pages));
  std::printf("ratio: %.2f\n", pagingUs / plainUs);
  return 0;
}
