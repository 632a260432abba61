#pragma once
// Keys from a descriptor (the terminal, or a pipe): bytes are read as they
// come and decoded; keys typed ahead wait in order.

#include <cstddef>
#include <functional>

#include "keys/key.h"
#include "keys/key_input_decoder.h"

namespace kk {

class PosixKeySource : public KeySource {
 public:
  // `onRedraw` is called while waiting, after the window changed size or the
  // program took the terminal back after a stop.
  PosixKeySource(int inputFd, std::function<void()> onRedraw);

  // Blocks until a key is there. Throws Interrupted on a stop signal and
  // InputClosed once the input has ended and every key of it was taken.
  Key NextKey() override;
  // Reads and drops the bytes that are there now, and the keys held.
  void DropTypedKeys() override;

 private:
  void WaitForBytes();
  // Reads at most `most` bytes into the decoder, in one read; how many came
  // (0 at the end, or when the read failed).
  std::size_t ReadBytes(std::size_t most);

  int inputFd_;
  std::function<void()> onRedraw_;
  KeyInputDecoder decoder_;
  bool ended_ = false;
};

}  // namespace kk
