#include "platform/windows/windows_console.h"

#include <new>
#include <string>

#include "base/pause_until.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_console_owner.h"
#include "platform/windows/windows_signals.h"
#include "platform/windows/windows_text.h"
#include "screen/terminal_codes.h"

namespace kk {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the console's text is UTF-16");
static_assert(kQuickEditMode == ENABLE_QUICK_EDIT_MODE && kExtendedFlags == ENABLE_EXTENDED_FLAGS);

// The most one console or file write takes, well inside a DWORD.
constexpr std::size_t kLargestWrite = 1 << 20;

DWORD WriteSize(std::size_t left) {
  return static_cast<DWORD>(left < kLargestWrite ? left : kLargestWrite);
}

// The console takes UTF-16: written that way, the glyphs come out right
// whatever the output code page is, so the run never changes it and a hard
// kill cannot leave the console on another one.
bool WriteToConsole(HANDLE console, std::string_view bytes) {
  const std::u16string text = Utf16FromUtf8(bytes);
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    if (!WriteConsoleW(console, units, WriteSize(left), &written, nullptr) || written == 0) {
      return false;
    }
    units += written;
    left -= written;
  }
  return true;
}

// A key that a person presses to go on: not a modifier or lock key alone.
bool IsKeyToGoOn(const KEY_EVENT_RECORD& key) noexcept {
  if (!key.bKeyDown) return false;
  switch (key.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return false;
    default:
      return true;
  }
}

}  // namespace

unsigned long KeyInputModes(unsigned long original) noexcept {
  unsigned long modes = original;
  // Keys one by one as key events, no echo, no mouse, no control sequences.
  modes &= ~static_cast<unsigned long>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                       ENABLE_VIRTUAL_TERMINAL_INPUT);
  // Ctrl+C reaches the control handler; a new window size arrives as an event.
  modes |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
  return WithoutQuickEdit(modes);
}

unsigned long ScreenOutputModes(unsigned long original) noexcept {
  // Control sequences, and a character in the last column that waits for the
  // next one before the line wraps, as on a terminal: the last cell of the
  // screen can be written without scrolling it.
  return original | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
         DISABLE_NEWLINE_AUTO_RETURN;
}

ConsoleSession::ConsoleSession(void* input, void* output)
    : saved_(SaveConsoleState(input, output)) {
  saved_.sendResetSequence = true;
  if (saved_.outputIsConsole) {
    const unsigned long modes = ScreenOutputModes(saved_.outputMode);
    // A console that knows control sequences but not the waiting wrap still
    // shows the screen, all but its last cell.
    sequences_ =
        SetConsoleMode(output, modes) != FALSE ||
        SetConsoleMode(output, modes & ~static_cast<unsigned long>(DISABLE_NEWLINE_AUTO_RETURN)) !=
            FALSE;
    saved_.sendResetSequence = sequences_;
  }
  InstallStopHandlers(saved_);
  // Not FlushConsoleInputBuffer: keys typed while the program starts are kept, in order.
  if (saved_.inputIsConsole) SetConsoleMode(input, KeyInputModes(saved_.inputMode));
  if (sequences_) WindowsConsolePort(output).Write(term::kHideCursor);
  active_ = true;
}

ConsoleSession::~ConsoleSession() { HandBack(false); }

void ConsoleSession::HandBack(bool newLineFirst) noexcept {
  if (!active_) return;
  active_ = false;
  DisarmConsoleRestore();
  RestoreConsoleState(saved_, newLineFirst);
}

unsigned long ConsoleProcessCount() noexcept {
  DWORD processes[4];
  return GetConsoleProcessList(processes, 4);
}

bool HoldConsoleOfItsOwn(int exitStatus, void* output, std::string_view line,
                         std::optional<unsigned long> userModes) noexcept {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD modes = 0;
  const bool keys =
      input != nullptr && input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &modes);
  if (!WaitsForAKeyBeforeEnding(ConsoleProcessCount(), keys, exitStatus)) return false;
  // Dropped before the line shows: a key typed once it shows is the answer.
  FlushConsoleInputBuffer(input);
  WindowsConsolePort(output).WriteAll(line);
  // Keys one by one; Ctrl+C is a key like the others here.
  SetConsoleMode(
      input, userModes.value_or(modes) & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                             ENABLE_PROCESSED_INPUT));
  INPUT_RECORD record{};
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
    if (record.EventType == KEY_EVENT && IsKeyToGoOn(record.Event.KeyEvent)) break;
  }
  SetConsoleMode(input, modes);
  return true;
}

bool WriteFully(void* handle, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), WriteSize(bytes.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

WindowsConsolePort::WindowsConsolePort(void* output) : output_(output) {
  DWORD mode = 0;
  console_ = output != nullptr && GetConsoleMode(output, &mode);
}

void WindowsConsolePort::Write(std::string_view bytes) { WriteAll(bytes); }

bool WindowsConsolePort::WriteAll(std::string_view bytes) noexcept {
  if (output_ == nullptr) return true;
  try {
    return console_ ? WriteToConsole(output_, bytes) : WriteFully(output_, bytes);
  } catch (const std::bad_alloc&) {
    // No memory for the UTF-16 copy: this update is lost, the next repaints.
    return false;
  }
}

std::optional<WindowSize> WindowsConsolePort::Size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!console_ || !GetConsoleScreenBufferInfo(output_, &info)) return std::nullopt;
  // The visible window, not the buffer: the buffer of the classic console
  // holds thousands of rows of history.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (columns <= 0 || rows <= 0) return std::nullopt;
  return WindowSize{columns, rows};
}

void WindowsConsolePort::Pause(int milliseconds) {
  PauseInterruptibly(milliseconds, [](auto left) {
    WaitForSingleObject(StopEvent(), static_cast<DWORD>(left) + 1);
  });
}

}  // namespace kk
