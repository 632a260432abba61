// Keys from standard input on Windows: bytes of a pipe through the decoder,
// key events of the console, and a stop while waiting.

#include "platform/windows/windows_key_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "base/run_end.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_signals.h"

namespace kk {
namespace {

// A left arrow shows as <Left> whatever its code; other keys show their decimal code, so the texts
// of several keys can simply be joined.
std::string Show(const Key& key) {
  return key.leftArrow ? "<Left>" : "<" + std::to_string(key.code) + ">";
}

// The keys until the input ends, and whether it ended with InputClosed.
std::string KeysUntilTheEnd(KeySource& keys) {
  // Declared outside the try block so that the keys read before InputClosed is thrown stay in the
  // result. The limit of 64 makes a source that gives keys without end fail the comparison instead
  // of looping forever.
  std::string shown;
  try {
    for (int k = 0; k < 64; ++k) shown += Show(keys.NextKey());
  } catch (const InputClosed&) {
    shown += "<closed>";
  }
  return shown;
}

// An anonymous pipe in the place of standard input. This object owns the write end, and closing
// that end is what lets the reader see the end of the input.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Pipe() { CreatePipe(&read, &write, nullptr, 0); }
  ~Pipe() {
    CloseWriteEnd();
    // The read end stays with the reader thread, which ends with the process.
  }
  // Some tests write before a key source exists. That works because these few bytes fit into the
  // pipe's buffer; a write larger than the buffer would wait for a reader that is not there yet.
  void Put(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  // The handle is set to null so that the destructor does not close it a second time after a test
  // has closed it.
  void CloseWriteEnd() {
    if (write != nullptr) CloseHandle(write);
    write = nullptr;
  }
};

// "\x1b[D" becomes one left arrow, C3 BC becomes 129, and both "\r\n" and the lone "\n" become a
// single 13. The literal is split before the "a" because the compiler would otherwise read it as a
// further hex digit of \xBC.
TEST(WindowsPipedKeys, GoThroughTheDecoderAsOnLinuxUntilTheEnd) {
  Pipe pipe;
  pipe.Put(
      "IN\r\x1b[D\xC3\xBC"
      "a\r\nb\n");
  pipe.CloseWriteEnd();
  WindowsKeySource keys(pipe.read, nullptr);
  EXPECT_EQ(KeysUntilTheEnd(keys), "<73><78><13><Left><129><97><13><98><13><closed>");
}

// As at the console: a character that code page 437 lacks is typed as "¿".
TEST(WindowsPipedKeys, ACharacterMissingFromTheCodePageIsTheInvertedQuestionMark) {
  Pipe pipe;
  pipe.Put("a\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA4\r");
  pipe.CloseWriteEnd();
  WindowsKeySource keys(pipe.read, nullptr);
  EXPECT_EQ(KeysUntilTheEnd(keys), "<97><168><168><132><13><closed>");
}

// The order matters: once "a" has come back, "b" and "c" are no longer in the pipe, so the drop
// has to clear what the source itself holds. "x" is written after the drop and must survive it.
TEST(WindowsPipedKeys, DropTypedKeysDropsWhatCameButNotLaterKeys) {
  Pipe pipe;
  WindowsKeySource keys(pipe.read, nullptr);
  pipe.Put("abc");
  EXPECT_EQ(Show(keys.NextKey()), "<97>");  // the reader has taken the three bytes
  keys.DropTypedKeys();
  pipe.Put("x");
  pipe.CloseWriteEnd();
  EXPECT_EQ(KeysUntilTheEnd(keys), "<120><closed>");
}

// Keys from a pipe, the screen in a console window: its size is asked while
// the pipe is silent, and a new one redraws.
TEST(WindowsPipedKeys, AWindowResizedWhileThePipeIsSilentRedraws) {
  Pipe pipe;
  int asked = 0;
  int redraws = 0;
  // The redraw puts the key that ends the wait; without one, 'y' comes late.
  WindowsKeySource keys(
      pipe.read,
      [&] {
        ++redraws;
        pipe.Put("x");
      },
      [&]() -> std::optional<WindowSize> {
        return ++asked <= 2 ? WindowSize{80, 25} : WindowSize{80, 20};
      });
  std::promise<void> done;
  std::thread fallback([&] {
    if (done.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      pipe.Put("y");
    }
  });
  EXPECT_EQ(Show(keys.NextKey()), "<120>");
  EXPECT_EQ(redraws, 1);
  done.set_value();
  fallback.join();
}

// The write end stays open and no byte follows the Esc, so neither an end of input nor a next byte
// can settle what it is. "x" is written only after 27 has come back; sent earlier, it could arrive
// as part of an escape sequence.
TEST(WindowsPipedKeys, LoneEscIsTheEscKeyAfterTheTimeout) {
  Pipe pipe;
  WindowsKeySource keys(pipe.read, nullptr);
  pipe.Put("\x1b");
  EXPECT_EQ(Show(keys.NextKey()), "<27>");
  pipe.Put("x");
  pipe.CloseWriteEnd();
  EXPECT_EQ(KeysUntilTheEnd(keys), "<120><closed>");
}

TEST(WindowsPipedKeys, NoStandardInputHasEndedAtOnce) {
  WindowsKeySource keys(nullptr, nullptr);
  EXPECT_EQ(KeysUntilTheEnd(keys), "<closed>");
}

// The signal number is stored before the event is set, so that a wait woken by the event finds it.
// Both outlast the test, hence they are reset once the thread has been joined; otherwise a later
// test could be stopped by them.
TEST(WindowsPipedKeys, StopEndsTheWaitForAKey) {
  Pipe pipe;
  WindowsKeySource keys(pipe.read, nullptr);
  std::thread stopper([] {
    Sleep(100);
    PendingSignal().store(2);
    SetEvent(StopEvent());
  });
  int signal = 0;
  try {
    keys.NextKey();
  } catch (const Interrupted& interrupted) {
    signal = interrupted.signal;
  }
  stopper.join();
  PendingSignal().store(0);
  ResetEvent(StopEvent());
  EXPECT_EQ(signal, 2);
}

// Fields not set here, such as the scan code, are zero from the value initialization.
INPUT_RECORD KeyRecord(bool down, WORD virtualKey, wchar_t character, DWORD state = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

// Of the six records, the presses of A, Left and F1 give keys, the release and Shift give none,
// and the size record calls the redraw function.
TEST(WindowsConsoleKeys, KeyEventsBecomeKeysAndANewSizeRedraws) {
  DWORD mode = 0;
  // GetConsoleMode fails when the output is redirected. AllocConsole also fails when the process
  // already has a console, so a redirected run inside a console skips the test.
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) && !AllocConsole()) {
    GTEST_SKIP() << "no console to be had here";
  }
  // CONIN$ opens the console's input even when standard input is redirected. The flush below
  // removes events already waiting there, which would otherwise come before the test's own
  // records.
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  FlushConsoleInputBuffer(input);
  INPUT_RECORD records[6] = {KeyRecord(true, 'A', L'a'),
                             KeyRecord(false, 'A', L'a'),
                             KeyRecord(true, VK_LEFT, 0, ENHANCED_KEY),
                             KeyRecord(true, VK_SHIFT, 0),
                             KeyRecord(true, VK_F1, 0),
                             {}};
  records[5].EventType = WINDOW_BUFFER_SIZE_EVENT;
  records[5].Event.WindowBufferSizeEvent.dwSize = {100, 30};
  DWORD written = 0;
  ASSERT_TRUE(WriteConsoleInputW(input, records, 6, &written));
  int redraws = 0;
  WindowsKeySource keys(input, [&] { ++redraws; });
  std::string shown;
  // The size record stands behind the F1 press, yet one redraw is expected as soon as the third
  // key has returned, so the source has to handle records waiting behind a key along with it.
  for (int k = 0; k < 3; ++k) shown += Show(keys.NextKey());
  EXPECT_EQ(shown, "<97><Left><0>");
  EXPECT_EQ(redraws, 1);
  CloseHandle(input);
}

HANDLE OpenConsoleInput() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) && !AllocConsole()) return nullptr;
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) return nullptr;
  FlushConsoleInputBuffer(input);
  return input;
}

void TypeKey(HANDLE input, wchar_t character) {
  const INPUT_RECORD record = KeyRecord(true, 0, character);
  DWORD written = 0;
  WriteConsoleInputW(input, &record, 1, &written);
}

// Types `character` after `delay` unless the test is done before then, so
// that a wait that never wakes shows as a wrong key, not as a hang.
class KeyLater {
 public:
  KeyLater(HANDLE input, wchar_t character, std::chrono::milliseconds delay)
      : typer_([this, input, character, delay] {
          if (done_.get_future().wait_for(delay) == std::future_status::timeout) {
            TypeKey(input, character);
          }
        }) {}
  ~KeyLater() {
    done_.set_value();
    typer_.join();
  }

 private:
  std::promise<void> done_;
  std::thread typer_;
};

// The classic console changes its window's height inside the buffer without
// a buffer-size event: the size asked while waiting finds it.
TEST(WindowsConsoleKeys, AWindowResizedWithoutAnEventRedrawsWhileWaiting) {
  const HANDLE input = OpenConsoleInput();
  if (input == nullptr) GTEST_SKIP() << "no console to be had here";
  int asked = 0;
  int redraws = 0;
  // The redraw types the key that ends the wait; without one, 'y' comes late.
  WindowsKeySource keys(
      input,
      [&] {
        ++redraws;
        TypeKey(input, L'x');
      },
      [&]() -> std::optional<WindowSize> {
        return ++asked <= 2 ? WindowSize{80, 25} : WindowSize{80, 20};
      });
  const KeyLater fallback(input, L'y', std::chrono::seconds(5));
  EXPECT_EQ(Show(keys.NextKey()), "<120>");
  EXPECT_EQ(redraws, 1);
  CloseHandle(input);
}

TEST(WindowsConsoleKeys, AnUnchangedWindowIsNotRedrawnWhileWaiting) {
  const HANDLE input = OpenConsoleInput();
  if (input == nullptr) GTEST_SKIP() << "no console to be had here";
  int asked = 0;
  int redraws = 0;
  WindowsKeySource keys(
      input, [&] { ++redraws; },
      [&]() -> std::optional<WindowSize> {
        // Asked at the start and twice while waiting: then the key comes.
        if (++asked == 3) TypeKey(input, L'z');
        return WindowSize{80, 25};
      });
  const KeyLater fallback(input, L'y', std::chrono::seconds(5));
  EXPECT_EQ(Show(keys.NextKey()), "<122>");
  EXPECT_GE(asked, 3);
  EXPECT_EQ(redraws, 0);
  CloseHandle(input);
}

}  // namespace
}  // namespace kk
