/*
 * Picks the build of the program that the tests start, the Linux binary or the Windows one through
 * Wine, and replaces the calling process with it under a chosen locale. The pick is fixed at
 * compile time by KK_WINDOWS_EXE. ExecProgram never returns, so it belongs in a forked child.
 */
#include "e2e/launcher.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace kk::e2e {

Launcher NativeProgram() { return Launcher{KK_BINARY, "", ""}; }

Launcher WindowsProgram() {
#ifdef KK_WINDOWS_EXE
  return Launcher{KK_WINDOWS_EXE, KK_WINE, KK_WINE_PREFIX};
#else
  throw std::logic_error("this test program is built without the Windows program");
#endif
}

const Launcher& ProgramUnderTest() {
#ifdef KK_WINDOWS_EXE
  static const Launcher launcher = WindowsProgram();
#else
  static const Launcher launcher = NativeProgram();
#endif
  return launcher;
}

namespace {

// No value removes the variable, so one inherited from the tester's own environment cannot decide
// the language.
void SetOrRemove(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

ChildLocale GermanLocale() { return {"de_DE.UTF-8", std::nullopt, "de_DE.UTF-8"}; }

ChildLocale TerminalLocale(const Launcher& launcher) {
  if (launcher.UnderWine()) return {std::nullopt, std::nullopt, "C.UTF-8"};
  return GermanLocale();
}

void ExecProgram(const Launcher& launcher, const std::vector<std::string>& arguments,
                 const ChildLocale& locale) {
  SetOrRemove("LC_ALL", locale.lcAll);
  SetOrRemove("LC_MESSAGES", locale.lcMessages);
  SetOrRemove("LANG", locale.lang);
  std::vector<char*> argv;
  if (launcher.UnderWine()) {
    // Wine's own trace and fix-me lines would land on the terminal.
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEPREFIX", launcher.winePrefix.c_str(), 1);
    argv.push_back(const_cast<char*>(launcher.wine.c_str()));
  }
  // Under Wine this is argument 1, after the loader; otherwise it is argv[0] itself.
  argv.push_back(const_cast<char*>(launcher.program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only if execv fails; _exit skips the exit handlers and stdio buffers inherited from
  // the parent.
  _exit(127);
}

}  // namespace kk::e2e
