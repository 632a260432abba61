#pragma once
// Taking over the console for the run and handing it back, and the Windows
// side of the terminal writer.

#include <optional>
#include <string_view>

#include "platform/windows/windows_console_state.h"
#include "screen/terminal_port.h"

namespace kk {

// While it lives, the console reads keys one by one as key events, without
// echo and without Quick Edit (Ctrl+C and Ctrl+Break still reach the control
// handler), its output
// takes control sequences and UTF-8 and wraps a line as a terminal does, the
// stop handlers are in place and the cursor is hidden. Keys typed before the start stay queued.
// Handles are HANDLE values.
class ConsoleSession {
 public:
  ConsoleSession(void* input, void* output);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // False when the output is a console that refuses control sequences (a
  // system older than Windows 10 1809): the screen cannot be shown there.
  bool ShowsControlSequences() const noexcept { return sequences_; }

  // The input's modes as the run found them.
  unsigned long FoundInputModes() const noexcept { return saved_.inputMode; }

  // Restores the saved modes, code page and cursor, the default colours and
  // a visible cursor; with `newLineFirst`, the cursor first goes to the start
  // of the next line. Safe to call more than once.
  void HandBack(bool newLineFirst) noexcept;

 private:
  ConsoleState saved_;
  bool sequences_ = true;
  bool active_ = false;
};

// The console modes of a run, derived from the modes found at the start.
unsigned long KeyInputModes(unsigned long original) noexcept;
unsigned long ScreenOutputModes(unsigned long original) noexcept;

// Writes to the console (or to whatever the output is); a console that went
// away swallows the output.
class WindowsConsolePort : public TerminalPort {
 public:
  explicit WindowsConsolePort(void* output);
  void Write(std::string_view bytes) override;
  // As Write, and says whether the output took every byte; a closed
  // standard handle takes everything, as /dev/null does on Linux.
  bool WriteAll(std::string_view bytes) noexcept;
  std::optional<WindowSize> Size() override;
  void Pause(int milliseconds) override;

 private:
  void* output_;
  bool console_;
};

// How many processes share this process's console; 0 without one.
unsigned long ConsoleProcessCount() noexcept;

// Ends a run whose window would close with it: in a console of this process
// alone, after a run that ended with a message to read, writes `line` to
// `output` (a HANDLE) and waits for a key at the console's keyboard (keys
// typed before the line showed do not count). While it waits, the input
// has `userModes` (the modes the run found, so that Quick Edit lets the
// message be selected) but for key by key input; without them, the modes
// it has. True when it waited.
bool HoldConsoleOfItsOwn(int exitStatus, void* output, std::string_view line,
                         std::optional<unsigned long> userModes = std::nullopt) noexcept;

// Writes all of `bytes` to a file or pipe handle; false when it refuses them.
bool WriteFully(void* handle, std::string_view bytes) noexcept;

}  // namespace kk
