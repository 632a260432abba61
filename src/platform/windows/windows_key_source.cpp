/*
 * Delivers one key at a time from standard input, which the constructor sorts into a console, a
 * pipe or file, or nothing usable. NextKey loops: it checks for a stop, runs a due repaint, hands
 * out a waiting key, and only then reports the end or waits for more input. Console records pass
 * through translator_ into keys_, while bytes from the PipeReader's thread go through decoder_,
 * which holds its own keys. Both waits also watch StopEvent and only change state; the loop
 * decides what follows.
 */
#include "platform/windows/windows_key_source.h"

#include <cstdint>
#include <string>

#include "base/run_end.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_signals.h"

namespace kk {
namespace {

// The header spells these values out so that it builds without the Windows headers; one that
// differs from the system's stops the build here.
static_assert(vk::kClear == VK_CLEAR && vk::kMenu == VK_MENU && vk::kPageUp == VK_PRIOR &&
              vk::kPageDown == VK_NEXT && vk::kEnd == VK_END && vk::kHome == VK_HOME &&
              vk::kLeft == VK_LEFT && vk::kUp == VK_UP && vk::kRight == VK_RIGHT &&
              vk::kDown == VK_DOWN && vk::kInsert == VK_INSERT && vk::kDelete == VK_DELETE &&
              vk::kNumpad0 == VK_NUMPAD0 && vk::kNumpad9 == VK_NUMPAD9 && vk::kF1 == VK_F1 &&
              vk::kF24 == VK_F24);
static_assert(vk::kRightAltPressed == RIGHT_ALT_PRESSED &&
              vk::kLeftAltPressed == LEFT_ALT_PRESSED &&
              vk::kRightCtrlPressed == RIGHT_CTRL_PRESSED &&
              vk::kLeftCtrlPressed == LEFT_CTRL_PRESSED && vk::kEnhancedKey == ENHANCED_KEY);

// Records taken from the console per read; more wait there, in order.
constexpr DWORD kRecordsPerRead = 64;

ConsoleKeyEvent CopyKeyEvent(const KEY_EVENT_RECORD& record) {
  ConsoleKeyEvent event;
  event.keyDown = record.bKeyDown != FALSE;
  event.repeatCount = record.wRepeatCount;
  event.virtualKey = record.wVirtualKeyCode;
  event.character = static_cast<char16_t>(record.uChar.UnicodeChar);
  event.controlState = record.dwControlKeyState;
  return event;
}

bool IsUsable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

WindowsKeySource::WindowsKeySource(void* input, std::function<void()> onRedraw)
    : input_(input), onRedraw_(std::move(onRedraw)) {
  // GetConsoleMode succeeds only on a console handle, so the call itself is the test and the mode
  // goes unused.
  DWORD mode = 0;
  if (!IsUsable(input_)) {
    ended_ = true;  // no standard input at all: it has ended before it began
  } else if (GetConsoleMode(input_, &mode)) {
    console_ = true;
  } else {
    pipe_ = std::make_unique<PipeReader>(input_);
  }
}

Key WindowsKeySource::NextKey() {
  for (;;) {
    ThrowIfInterrupted();
    if (resized_) {
      resized_ = false;
      if (onRedraw_) onRedraw_();
    }
    // Keys come before the end, so those typed ahead of a closed input are still delivered before
    // InputClosed is thrown.
    if (auto key = TakeKey()) return *key;
    if (ended_) throw InputClosed{};
    if (console_) {
      WaitForKeyEvents();
    } else {
      WaitForBytes();
    }
  }
}

std::optional<Key> WindowsKeySource::TakeKey() {
  if (!console_) return decoder_.TakeKey();
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void WindowsKeySource::DropTypedKeys() {
  if (console_) {
    // Only the records there now: a read of an empty console would wait.
    std::deque<Key> dropped;
    DWORD left = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &left)) left = 0;
    while (left > 0 && !ended_) {
      const DWORD count = ReadKeyEvents(dropped);
      if (count == 0) break;
      // More records can arrive between the count and the read: with 3 left and 5 read, a plain
      // subtraction would wrap the unsigned count, so it stops at 0.
      left -= count < left ? count : left;
    }
    keys_.clear();
  } else if (pipe_) {
    // Bytes already read must reach the decoder first, or they would turn up as keys after the
    // drop.
    TakeBytes();
    decoder_.DropKeys();
  }
}

void WindowsKeySource::WaitForKeyEvents() {
  const HANDLE waits[2] = {input_, StopEvent()};
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  if (woken == WAIT_FAILED) ended_ = true;  // nothing left to wait on
  if (woken != WAIT_OBJECT_0) return;       // a stop: the caller looks at the flag
  ReadKeyEvents(keys_);
}

unsigned long WindowsKeySource::ReadKeyEvents(std::deque<Key>& keys) {
  INPUT_RECORD records[kRecordsPerRead];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, kRecordsPerRead, &count)) {
    ended_ = true;  // the console went away
    return 0;
  }
  for (DWORD k = 0; k < count; ++k) {
    if (records[k].EventType == KEY_EVENT) {
      translator_.Translate(CopyKeyEvent(records[k].Event.KeyEvent), keys);
    } else if (records[k].EventType == WINDOW_BUFFER_SIZE_EVENT) {
      resized_ = true;
    }
  }
  return count;
}

void WindowsKeySource::WaitForBytes() {
  // The arrival event resets itself when it ends this wait, so TakeBytes has to empty the reader's
  // buffer; bytes left there would sit until the next arrival.
  const HANDLE waits[2] = {pipe_->ArrivalEvent(), StopEvent()};
  const DWORD timeout = decoder_.AwaitingMore() ? kEscapeTimeoutMs : INFINITE;
  const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, timeout);
  if (woken == WAIT_TIMEOUT) {
    decoder_.TimeOut();
    return;
  }
  if (woken == WAIT_FAILED) ended_ = true;  // nothing left to wait on
  if (woken != WAIT_OBJECT_0) return;       // a stop: the caller looks at the flag
  TakeBytes();
}

void WindowsKeySource::TakeBytes() {
  std::string bytes;
  const bool ended = pipe_->TakeBytes(bytes);
  for (char byte : bytes) decoder_.Feed(static_cast<std::uint8_t>(byte));
  // The reader reports the end on every later call too; ended_ lets EndOfInput through only once,
  // after the last bytes were fed.
  if (ended && !ended_) {
    ended_ = true;
    decoder_.EndOfInput();
  }
}

}  // namespace kk
