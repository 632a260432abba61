// Paging the comparison through a long file, with the limits its screen
// writer is held to, side by side in one run:
// - the render's own time for one comparison page (the model's updates of
//   the page, rendered from the shadow the page starts from) against the
//   time libvterm takes to parse that page's bytes;
// - the bytes of a page, of the first screen of the dialogue and of one
//   typed key, each beside the fewest bytes a cell-by-cell update takes;
// - for information, the whole comparison phase with its screen model and
//   writer, the files in memory and the bytes written to /dev/null, beside
//   a plain writer that sends the bytes of one page in the same writes.
//
// Usage: paging_bench [lines] [repeats]

#include <fcntl.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "dialogue/console_services.h"
#include "dialogue/keyboard.h"
#include "dialogue/main_flow.h"
#include "dialogue/run_comparison.h"
#include "files/text_files.h"
#include "messages/messages.h"
#include "point_lines.h"
#include "screen/reference_render.h"
#include "screen/terminal_port.h"
#include "screen/terminal_render.h"
#include "screen/terminal_writer.h"
#include "screen/text_screen.h"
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
  long Page() const { return page_; }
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
  kk::TerminalWriter writer(port, kk::kGermanMessages.windowTooSmall);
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

// One update as the writer is told it: the model and the rows it touched.
struct Update {
  kk::ScreenImage model;
  kk::RowSet rows;
  long page;
};

// Tells the writer, and keeps each update up to the end of `lastPage`.
class Recorder final : public kk::ScreenObserver {
 public:
  Recorder(kk::TerminalWriter& writer, const DiscardingPort& port, long lastPage)
      : writer_(writer), port_(port), lastPage_(lastPage) {}
  void ScreenChanged(const kk::TextScreen& screen) override {
    writer_.ScreenChanged(screen);
    if (port_.Page() <= lastPage_) {
      updates_.push_back({screen.Image(), screen.TouchedRows(), port_.Page()});
    }
  }
  void Beep() override { writer_.Beep(); }
  const std::vector<Update>& Updates() const { return updates_; }

 private:
  kk::TerminalWriter& writer_;
  const DiscardingPort& port_;
  long lastPage_;
  std::vector<Update> updates_;
};

// The updates of the comparison phase up to the end of `lastPage`.
std::vector<Update> RecordUpdates(kk::test::MemoryFileSystem& fileSystem, long lastPage) {
  DiscardingPort port(true);
  kk::TerminalWriter writer(port, kk::kGermanMessages.windowTooSmall);
  Recorder recorder(writer, port, lastPage);
  kk::TextScreen screen;
  screen.SetObserver(&recorder);
  PagingKeys keys(port);
  kk::Keyboard keyboard(screen, keys);
  kk::TextFiles files(fileSystem);
  kk::ConsoleServices console{screen, keyboard, files};
  kk::RunComparison(console, "OLD.TXT", "NEW.KOR");
  return recorder.Updates();
}

// The best time, in seconds, of rendering the updates of `page`, each time
// from the shadow that the updates before it left (one copy of it included).
double TimeRender(const std::vector<Update>& updates, long page, int repeats) {
  std::vector<char> room(kk::kMostUpdateBytes);
  kk::TerminalShadow start;
  std::size_t first = 0;
  for (; first < updates.size() && updates[first].page < page; ++first) {
    kk::RenderInto(start, updates[first].model, updates[first].rows, room.data());
  }
  constexpr int kRounds = 2000;
  double best = 1e30;
  std::size_t sent = 0;
  for (int round = 0; round < repeats; ++round) {
    const auto begin = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) {
      kk::TerminalShadow shadow = start;
      for (std::size_t u = first; u < updates.size() && updates[u].page == page; ++u) {
        sent += kk::RenderInto(shadow, updates[u].model, updates[u].rows, room.data());
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    best = std::min(best, seconds / kRounds);
  }
  if (sent == 0) std::printf("(the page sent nothing)\n");
  return best;
}

// The best time, in seconds, libvterm takes to parse `page` (its writes one
// after another) on a terminal of 80 x 25 with a screen.
double TimeVtermParse(const std::vector<std::string>& page, int repeats) {
  VTerm* terminal = vterm_new(25, 80);
  vterm_set_utf8(terminal, 1);
  VTermScreen* screen = vterm_obtain_screen(terminal);
  vterm_screen_reset(screen, 1);
  auto feed = [terminal, &page] {
    for (const std::string& chunk : page) vterm_input_write(terminal, chunk.data(), chunk.size());
  };
  feed();
  constexpr int kRounds = 2000;
  double best = 1e30;
  for (int round = 0; round < repeats; ++round) {
    const auto begin = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) feed();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    best = std::min(best, seconds / kRounds);
  }
  vterm_free(terminal);
  return best;
}

// The bytes of the updates of `page`, and the fewest a cell-by-cell update
// takes for the same updates.
struct PageBytes {
  std::size_t sent = 0;
  std::size_t fewest = 0;
};

PageBytes BytesOfPage(const std::vector<Update>& updates, long page) {
  std::vector<char> room(kk::kMostUpdateBytes);
  kk::TerminalShadow shadow;
  kk::TerminalShadow fewest;
  PageBytes bytes;
  for (const Update& update : updates) {
    const std::size_t sent = kk::RenderInto(shadow, update.model, update.rows, room.data());
    const std::size_t least =
        kk::test::ReferenceRender(fewest, update.model, kk::test::Sending::kChangedCells).size();
    if (update.page != page) continue;
    bytes.sent += sent;
    bytes.fewest += least;
  }
  return bytes;
}

// The first screen of the dialogue (banner, file list, the input prompt) and
// one key typed at the prompt, as the terminal writer sends them and as
// the fewest bytes of a cell-by-cell update.
struct DialogueStart {
  PageBytes firstScreen;
  PageBytes typedKey;
};

class CountingObserver final : public kk::ScreenObserver {
 public:
  CountingObserver(kk::TerminalWriter& writer, const DiscardingPort& port)
      : writer_(writer), port_(port) {}
  void ScreenChanged(const kk::TextScreen& screen) override {
    writer_.ScreenChanged(screen);
    fewest_ +=
        kk::test::ReferenceRender(shadow_, screen.Image(), kk::test::Sending::kChangedCells).size();
  }
  void Beep() override {}
  // The bytes since the last call: sent, and the fewest.
  PageBytes TakeBytes() {
    const PageBytes bytes{port_.Bytes() - sentBefore_, fewest_};
    sentBefore_ = port_.Bytes();
    fewest_ = 0;
    return bytes;
  }

 private:
  kk::TerminalWriter& writer_;
  const DiscardingPort& port_;
  kk::TerminalShadow shadow_;
  std::uint64_t sentBefore_ = 0;
  std::size_t fewest_ = 0;
};

// 'I' at the first prompt, then the end of the input.
class FirstKeys final : public kk::KeySource {
 public:
  FirstKeys(CountingObserver& counter, DialogueStart& start) : counter_(counter), start_(start) {}
  kk::Key NextKey() override {
    if (++taken_ == 1) {
      start_.firstScreen = counter_.TakeBytes();
      return kk::Key{'I', false};
    }
    start_.typedKey = counter_.TakeBytes();
    throw kk::InputClosed{};
  }

 private:
  CountingObserver& counter_;
  DialogueStart& start_;
  int taken_ = 0;
};

DialogueStart MeasureDialogueStart() {
  kk::test::MemoryFileSystem fileSystem;
  for (int n = 1; n <= 23; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "PKT%04d.TXT", n * 37);
    fileSystem.AddFile(name, "1 2 3 4\r\n");
  }
  DiscardingPort port(true);
  kk::TerminalWriter writer(port, kk::kGermanMessages.windowTooSmall);
  CountingObserver counter(writer, port);
  kk::TextScreen screen;
  screen.SetObserver(&counter);
  DialogueStart start;
  FirstKeys keys(counter, start);
  kk::Keyboard keyboard(screen, keys);
  kk::TextFiles files(fileSystem);
  kk::ConsoleServices console{screen, keyboard, files};
  kk::RunMainFlow(console);
  return start;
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

  const std::vector<Update> updates = RecordUpdates(fileSystem, 2);
  const double renderUs = TimeRender(updates, 2, repeats) * 1e6;
  const double vtermUs = TimeVtermParse(page, repeats) * 1e6;
  const PageBytes pageBytesBoth = BytesOfPage(updates, 2);
  const DialogueStart start = MeasureDialogueStart();
  constexpr double kTodaysPageBytes = 1881;

  std::printf("comparison paging: %ld lines, %ld pages, best of %d\n", lines, pages, repeats);
  std::printf("  one page: %zu bytes in %zu writes (whole run: %.1f bytes a page)\n", pageBytes,
              page.size(), static_cast<double>(bytesPerRun) / static_cast<double>(pages));
  std::printf("the limits, side by side:\n");
  std::printf(
      "  render of one page       %8.2f us   libvterm's parse of its bytes %8.2f us"
      "   (at most 1.00: %.2f)\n",
      renderUs, vtermUs, renderUs / vtermUs);
  std::printf(
      "  bytes of one page        %8zu      (at most 1.3 x 1,881 = %.0f: %.2f x);"
      " fewest cell by cell %zu\n",
      pageBytesBoth.sent, 1.3 * kTodaysPageBytes,
      static_cast<double>(pageBytesBoth.sent) / kTodaysPageBytes, pageBytesBoth.fewest);
  std::printf(
      "  bytes of the first screen %7zu      fewest cell by cell %zu (at most 1.05 x: %.3f x)\n",
      start.firstScreen.sent, start.firstScreen.fewest,
      static_cast<double>(start.firstScreen.sent) / static_cast<double>(start.firstScreen.fewest));
  std::printf("  bytes of a typed key     %8zu      (at most 16); fewest cell by cell %zu\n",
              start.typedKey.sent, start.typedKey.fewest);
  std::printf("for information, the whole phase:\n");
  std::printf("  comparison phase  %8.2f us a page\n", pagingUs);
  std::printf("  plain writer      %8.2f us a page (the same bytes in the same writes)\n", plainUs);
  std::printf("  the phase with the screen not shown: %.2f us a page\n",
              bestUnshown * 1e6 / static_cast<double>(pages));
  std::printf("  the phase shown, the port making no system call: %.2f us a page\n",
              bestSilent * 1e6 / static_cast<double>(pages));
  return 0;
}
