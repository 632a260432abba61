// When the program keeps a console of its own open for a key, and the input
// modes that turn Quick Edit off and back on.

#include "platform/windows/windows_console_owner.h"

#include <gtest/gtest.h>

namespace kk {
namespace {

TEST(ConsoleOfItsOwn, WaitsOnlyWhereAMessageWouldVanishWithTheWindow) {
  struct Case {
    const char* name;
    unsigned long processes;
    bool keysFromConsole;
    int exitStatus;
    bool waits;
  };
  const Case cases[] = {
      {"stop message, double-click", 1, true, 62, true},
      {"file not there, double-click", 1, true, 53, true},
      {"usage error or no control sequences", 1, true, 2, true},
      {"normal end and Esc", 1, true, 0, false},
      {"Ctrl+C", 1, true, 130, false},
      {"window closed", 1, true, 129, false},
      {"from cmd.exe: the shell keeps the window", 2, true, 62, false},
      {"from a shell in Windows Terminal", 3, true, 53, false},
      {"no console to ask (a pipe, a service)", 0, true, 62, false},
      {"keys from a pipe or file", 1, false, 62, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitsForAKeyBeforeEnding(c.processes, c.keysFromConsole, c.exitStatus), c.waits)
        << c.name;
  }
}

TEST(QuickEdit, TurnedOffOnlyWhereItsStateIsKnownAndCanBePutBack) {
  struct Case {
    unsigned long found;
    unsigned long during;
  };
  // 0x1F7: the classic console's usual modes, Quick Edit and Insert on; 0x27:
  // modes read without the extended flags, which say nothing of Quick Edit.
  const Case cases[] = {
      {0x1F7, 0x1B7}, {0x0B7, 0x0B7}, {0x0F7, 0x0B7}, {0x027, 0x027}, {0x067, 0x067}};
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutQuickEdit(c.found), c.during) << std::hex << c.found;
    // Every other flag stays as found, so that the modes found are all there
    // is to put back.
    EXPECT_EQ(WithoutQuickEdit(c.found) | (c.found & kQuickEditMode), c.found);
  }
}

}  // namespace
}  // namespace kk
