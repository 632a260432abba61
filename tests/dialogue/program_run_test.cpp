#include "dialogue/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "screen/terminal_codes.h"
#include "support/memory_file_system.h"
#include "support/recording_port.h"
#include "support/scripted_keys.h"

namespace kk {
namespace {

// The ends that clear the screen clear the window once more, in the
// terminal's own colours, as the last bytes of the run; the ends that leave
// a text on the screen keep it.
TEST(ProgramRun, OnlyTheClearingEndsLeaveTheWindowInTheTerminalsColours) {
  struct Case {
    const char* name;
    const char* keys;
    int status;
    bool clears;
  };
  const Case cases[] = {
      {"the normal end", "IN.TXT\rkOUT\rn1\r8\r9\r21\r22\r34\r35\r45\rn", 0, true},
      {"Esc at the format menu", "IN.TXT\r\x1b", 0, true},
      {"a refused overwrite", "IN.TXT\rkOLD.KOR\r\r", 0, true},
      {"a missing input file", "NONE.TXT\r", 53, false},
      {"the stop message", "EMPTY.TXT\rkOUT\r", 62, false},
      {"the keys running out", "IN", 1, false},
  };
  for (const Case& c : cases) {
    test::MemoryFileSystem files;
    files.AddFile("IN.TXT", "    1001  4512345.678  5412345.67      123.4\r\n");
    files.AddFile("EMPTY.TXT", "");
    files.AddFile("OLD.KOR", "old\r\n");
    test::RecordingPort port;
    const RunOutcome outcome = RunProgram(
        port, files,
        [&c](std::function<void()>) {
          auto keys = std::make_unique<test::ScriptedKeySource>();
          keys->Add({c.keys});
          return keys;
        },
        "notice");
    EXPECT_EQ(outcome.exitStatus, c.status) << c.name;
    ASSERT_FALSE(port.writes.empty()) << c.name;
    EXPECT_EQ(port.writes.back() == term::kClearInTerminalColours, c.clears) << c.name;
    EXPECT_EQ(std::count(port.writes.begin(), port.writes.end(),
                         std::string(term::kClearInTerminalColours)),
              c.clears ? 1 : 0)
        << c.name;
    EXPECT_TRUE(outcome.cursorInFirstColumn || !c.clears) << c.name;
  }
}

}  // namespace
}  // namespace kk
