#pragma once
// Reads standard input that is no console (a pipe, a file) on a thread of
// its own, so that a wait for its bytes can also wait for the stop event.

#include <memory>
#include <string>

namespace kk {

class PipeReader {
 public:
  // Starts reading `input` (a HANDLE) at once.
  explicit PipeReader(void* input);
  // The thread may be blocked in a read that never returns; it is left to
  // end with the process.
  ~PipeReader();
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;

  // An auto-reset event (a HANDLE) that is set when bytes or the end arrived.
  void* ArrivalEvent() const noexcept;

  // Moves the bytes read so far into `bytes` (replacing its content); true
  // once the input has ended and every byte of it was taken.
  bool TakeBytes(std::string& bytes);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace kk
