#pragma once
// Keys from standard input: key events when it is the console, bytes
// through the same decoder as on Linux when it is a pipe or a file. Keys
// typed ahead wait in order.

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "keys/key.h"
#include "keys/key_input_decoder.h"
#include "platform/windows/windows_key_events.h"
#include "platform/windows/windows_pipe_reader.h"
#include "platform/windows/windows_text.h"
#include "screen/terminal_port.h"

namespace kk {

class WindowsKeySource : public KeySource {
 public:
  // `input` is the HANDLE of standard input; `onRedraw` is called while
  // waiting, after the window changed size. The console tells a new buffer
  // size, but the classic console's window can change its height inside the
  // buffer without a word: `windowSize`, where given, is asked a few times a
  // second while waiting for a key (from the console or a pipe), and a size
  // other than the last one seen redraws too.
  WindowsKeySource(void* input, std::function<void()> onRedraw,
                   std::function<std::optional<WindowSize>()> windowSize = {});

  // Blocks until a key is there. Throws Interrupted on a stop and
  // InputClosed once the input has ended and every key of it was taken.
  Key NextKey() override;
  // Reads and drops the key events or bytes that are there now, and the
  // keys held; a new window size among them is still repainted.
  void DropTypedKeys() override;

 private:
  std::optional<Key> TakeKey();
  void WaitForKeyEvents();
  // Reads the console's waiting records (at most one read's worth) into
  // `keys` and notes a new window size; how many records were read.
  unsigned long ReadKeyEvents(std::deque<Key>& keys);
  void WaitForBytes();
  // Feeds the bytes the pipe's reader has taken so far to the decoder.
  void TakeBytes();
  // Asks the window size; true when it differs from the last one seen.
  bool WindowSizeChanged();

  void* input_;
  std::function<void()> onRedraw_;
  std::function<std::optional<WindowSize>()> windowSize_;
  std::optional<WindowSize> lastSize_;
  bool console_ = false;
  ConsoleKeyTranslator translator_;
  std::deque<Key> keys_;  // from key events
  std::unique_ptr<PipeReader> pipe_;
  // From the bytes of a pipe or a file; a character that code page 437 lacks
  // is typed as at the console.
  KeyInputDecoder decoder_{kKeyStandIn};
  bool ended_ = false;
  bool resized_ = false;  // a new window size waits for its repaint
};

}  // namespace kk
