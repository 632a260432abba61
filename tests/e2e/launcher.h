#pragma once
// How a test starts the program: the native binary, or the Windows program
// under Wine.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kk::e2e {

struct Launcher {
  std::string program;     // the binary, or the .exe that Wine runs
  std::string wine;        // Wine's loader; empty for a native binary
  std::string winePrefix;  // Wine's Windows folder tree for the tests
  bool UnderWine() const { return !wine.empty(); }
  // How long to wait for what takes `native` natively: Wine starts its
  // server and loads the program first, slower still on a busy machine.
  std::chrono::milliseconds Allow(std::chrono::milliseconds native) const {
    return UnderWine() ? 3 * native : native;
  }
};

// The Linux binary of this build.
Launcher NativeProgram();
// koordkonv.exe under Wine; only in a test program built with Wine.
Launcher WindowsProgram();
// The program the test program is built to drive: the native one, or the
// Windows one in the Windows end-to-end tests.
const Launcher& ProgramUnderTest();

// The locale variables a child is started with; nullopt removes one.
struct ChildLocale {
  std::optional<std::string> lcAll;
  std::optional<std::string> lcMessages;
  std::optional<std::string> lang;
};

// German messages, whatever the test's own environment says: LC_ALL set, as
// Wine takes its Windows user interface language from it.
ChildLocale GermanLocale();

// The locale of a dialogue on a terminal: German natively. Wine's console
// reads the terminal's keys in the character set of the Unix locale, and a
// locale this machine lacks (de_DE.UTF-8 where only C.UTF-8 is installed)
// leaves it ASCII, so that an umlaut key is lost: under Wine it is C.UTF-8,
// the Windows program's own messages English.
ChildLocale TerminalLocale(const Launcher& launcher);

// In a child process: replaces it with the program, `arguments` after its
// name, under `locale`. Exits with 127 when the program cannot be started.
[[noreturn]] void ExecProgram(const Launcher& launcher, const std::vector<std::string>& arguments,
                              const ChildLocale& locale = GermanLocale());

}  // namespace kk::e2e
