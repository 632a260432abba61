#pragma once
// A named pipe the test writes lines into while the program reads them, so
// that a run lasts as long as the test keeps feeding it, on any machine.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace kk::e2e {

class FifoFeed {
 public:
  // Makes the pipe at `path` and feeds it `line` over and over, a batch of
  // `batchLines` at a time with `pause` between batches, until Finish.
  FifoFeed(const std::string& path, std::string line, int batchLines,
           std::chrono::milliseconds pause);
  ~FifoFeed();
  FifoFeed(const FifoFeed&) = delete;
  FifoFeed& operator=(const FifoFeed&) = delete;

  // Ends the feed after the batch being written and closes the pipe, the
  // program's end of the input. Returns the lines written in all.
  std::uint64_t Finish();
  // Whether the pipe could be made and opened.
  bool Ready() const { return ready_; }
  // Lets the feed end on its own after `batches` batches; call before the
  // program reads.
  void StopAfter(int batches) { limit_ = batches; }

 private:
  void Feed(int batchLines, std::chrono::milliseconds pause);

  std::string line_;
  int handle_ = -1;  // both ends; the feeder closes it when it ends
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<int> limit_{-1};
  std::uint64_t written_ = 0;
  std::thread feeder_;
};

}  // namespace kk::e2e
