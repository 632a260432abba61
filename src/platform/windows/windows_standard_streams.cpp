/*
 * Answers each question about a stream from a freshly fetched handle and keeps no state between
 * calls. Writing first tests for a console: its text goes through WindowsConsolePort, while a file
 * or pipe gets the bytes through WriteFully.
 */
#include "platform/windows/windows_standard_streams.h"

// The shell API header builds on the system's API header.
// clang-format off
#include "platform/windows/windows_api.h"
#include <shellapi.h>
// clang-format on

#include "platform/windows/windows_console.h"
#include "platform/windows/windows_text.h"

namespace kk {
namespace {

HANDLE HandleOf(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  if (arguments == nullptr) return out;
  for (int k = 1; k < count; ++k) {
    out.push_back(Utf8FromUtf16(reinterpret_cast<const char16_t*>(arguments[k])));
  }
  // The array and its strings are one block, so this single call frees both; the texts were copied
  // into `out` before.
  LocalFree(arguments);
  return out;
}

bool StandardStreamIsConsole(StandardStream stream) noexcept {
  DWORD mode = 0;
  const HANDLE handle = HandleOf(stream);
  // GetConsoleMode fails for a file or a pipe, so its success is the test; the mode itself is not
  // used.
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool WriteStandardStream(StandardStream stream, std::string_view bytes) {
  const HANDLE handle = HandleOf(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  if (StandardStreamIsConsole(stream)) {
    WindowsConsolePort(handle).Write(bytes);
    return true;
  }
  return WriteFully(handle, bytes);
}

int StandardStreamColumns(StandardStream stream) noexcept {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const HANDLE handle = HandleOf(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !GetConsoleScreenBufferInfo(handle, &info)) {
    return 0;
  }
  // Both edges are inclusive: Left 0 and Right 79 give 80.
  return info.srWindow.Right - info.srWindow.Left + 1;
}

std::int64_t SteadyMilliseconds() noexcept { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace kk
