// The real program in a pseudo-terminal: what it shows, how it leaves the
// terminal, and how it treats names and windows it cannot trust. The Linux
// program and, under Wine, the Windows one; what only a Linux terminal has is
// skipped under Wine, with the reason.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "base/cp437.h"
#include "base/run_end.h"
#include "dialogue/keyboard.h"
#include "dialogue/main_flow.h"
#include "e2e/pty_session.h"
#include "files/text_files.h"
#include "keys/key_input_decoder.h"
#include "platform/posix/posix_file_system.h"
#include "screen/screen_image.h"
#include "screen/text_screen.h"
#include "support/temp_folder.h"

namespace kk {
namespace {

using e2e::ChildEnd;
using e2e::PtySession;
using test::TempFolder;

// Twenty-five surveyed points in fixed columns, lines ended by CR LF.
std::string PointFile() {
  std::string text;
  for (int i = 1; i <= 25; ++i) {
    text += "  " + std::to_string(1000 + i) + "   45123" + std::to_string(10 + i) + ".125   56789" +
            std::to_string(10 + i) + ".250   1" + std::to_string(10 + i) + ".5\r\n";
  }
  return text;
}

void PutUsualFiles(const TempFolder& folder) {
  folder.Write("IN.TXT", PointFile());
  folder.Write("EMPTY.TXT", "");
}

// The keys of a script, decoded as the program decodes its input; when they
// are used up the screen is kept as it stood and the input counts as closed.
class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys(std::string_view bytes, const TextScreen& screen) : screen_(screen) {
    for (char byte : bytes) decoder_.Feed(static_cast<std::uint8_t>(byte));
    decoder_.EndOfInput();
  }
  Key NextKey() override {
    if (auto key = decoder_.TakeKey()) return *key;
    if (!waiting_) waiting_ = screen_.Image();
    throw InputClosed{};
  }
  // The screen while the program waited for the key after the script.
  const std::optional<ScreenImage>& ScreenWhileWaiting() const { return waiting_; }

 private:
  KeyInputDecoder decoder_;
  const TextScreen& screen_;
  std::optional<ScreenImage> waiting_;
};

ScreenImage RunInProcess(const std::string& folder, std::string_view script) {
  const std::string back = std::filesystem::current_path().string();
  std::filesystem::current_path(folder);
  TextScreen screen;
  ScriptedKeys keys(script, screen);
  Keyboard keyboard(screen, keys);
  PosixFileSystem fileSystem;
  TextFiles files(fileSystem);
  ConsoleServices console{screen, keyboard, files};
  RunMainFlow(console);
  std::filesystem::current_path(back);
  return keys.ScreenWhileWaiting().value_or(screen.Image());
}

bool EndsWith(const std::string& bytes, const std::string& tail) {
  return bytes.size() >= tail.size() &&
         bytes.compare(bytes.size() - tail.size(), tail.size(), tail) == 0;
}

// The first cell where the terminal and the model differ, or "" when none.
std::string FirstDifference(const e2e::VtermScreen& terminal, const ScreenImage& model) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const ScreenCell& cell = model.At(row, column);
      if (terminal.Glyph(row, column) != Cp437Glyph(cell.code) ||
          terminal.Foreground(row, column) != (cell.Foreground() & 15) ||
          terminal.Background(row, column) != cell.Background()) {
        return "cell " + std::to_string(row) + "," + std::to_string(column) + " code " +
               std::to_string(cell.code) + " fg " + std::to_string(cell.Foreground()) +
               "; terminal U+" + std::to_string(static_cast<int>(terminal.Glyph(row, column))) +
               " fg " + std::to_string(terminal.Foreground(row, column)) +
               " row text: " + terminal.RowText(row);
      }
    }
  }
  if (terminal.CursorRow() != model.cursorRow || terminal.CursorColumn() != model.cursorColumn) {
    return "cursor";
  }
  if (terminal.CursorVisible() != model.cursorVisible) return "cursor visibility";
  return "";
}

TEST(ProgramScreen, EqualsTheModelCellForCell) {
  // Through the preview to the third column entry, half typed: ruler, lines,
  // guide marks, the yellow status row and the visible cursor.
  const std::string script = "IN.TXT\rkOUT\rn1\r6\r1";
  TempFolder modelFolder;
  PutUsualFiles(modelFolder);
  const ScreenImage model = RunInProcess(modelFolder.Path(), script);
  ASSERT_NE(Cp437Glyph(model.At(25, 1).code), U' ');

  TempFolder folder;
  PutUsualFiles(folder);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type(script);
  const bool same =
      program.WaitUntil([&] { return FirstDifference(program.Screen(), model).empty(); });
  EXPECT_TRUE(same) << FirstDifference(program.Screen(), model);
}

struct EndCase {
  const char* name;
  const char* keys;     // typed at the first prompt
  const char* waitFor;  // shown before the end, "" for none
  int signal;           // sent after the keys, 0 for none
  bool exits;           // false: the signal ends the process itself
  int status;           // exit status, or the signal that ended it
  bool midLine;         // the run ends with the cursor behind text
  // Where the cursor is put once the screen before the signal is whole (0
  // for none): a signal sent earlier would catch the drawing midway.
  int cursorRow = 0;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TerminalRestored : public ::testing::TestWithParam<EndCase> {};

bool UnderWine() { return e2e::ProgramUnderTest().UnderWine(); }

TEST(ProgramTerminal, ReadsKeyByKeyWithTheInterruptAndSuspendKeysOnly) {
  if (UnderWine()) GTEST_SKIP() << "under Wine its console sets the terminal's modes";
  TempFolder folder;
  PutUsualFiles(folder);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  const termios during = program.Modes();
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_NE(during.c_lflag & ISIG, 0u);
  EXPECT_EQ(during.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(during.c_cc[VQUIT], _POSIX_VDISABLE);
  EXPECT_EQ(during.c_cc[VSUSP], 0x1A);  // Ctrl+Z
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
}

TEST_P(TerminalRestored, ModesColoursAndCursorAreHandedBack) {
  const EndCase& c = GetParam();
  // Wine turns SIGINT into a Ctrl+C event; the other signals have no
  // counterpart on Windows.
  if (UnderWine() && c.signal != 0 && c.signal != SIGINT) {
    GTEST_SKIP() << "a POSIX signal, which Windows does not have";
  }
  TempFolder folder;
  PutUsualFiles(folder);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  // The cursor is hidden before anything is drawn (the prompt shows it again).
  EXPECT_EQ(program.Screen().Received().rfind("\x1b[?25l", 0), 0u);

  program.Type(c.keys);
  if (*c.waitFor != '\0') {
    EXPECT_TRUE(program.WaitForText(c.waitFor)) << c.waitFor;
  }
  if (c.cursorRow != 0) {
    EXPECT_TRUE(program.WaitUntil([&] {
      return program.Screen().CursorRow() == c.cursorRow && program.Screen().CursorColumn() == 1;
    })) << "the cursor never reached row "
        << c.cursorRow;
  }
  if (c.signal != 0) program.SendSignal(c.signal);
  // Under Wine the console is the program's own, as after a double-click: a
  // run that ends with a message waits for a key, on a line of its own.
  const bool held = UnderWine() && c.signal == 0 && c.status != 0 && c.status < 128;
  const ChildEnd end = held ? program.WaitForExitAfterTheMessage() : program.WaitForExit();
  EXPECT_EQ(end.exited, c.exits);
  EXPECT_EQ(end.status, c.status);
  EXPECT_TRUE(e2e::SameModes(program.Modes(), program.StartModes()));
  EXPECT_TRUE(program.Screen().CursorVisible());
  // Default colours and the cursor back, and nothing after them.
  const std::string& bytes = program.Screen().Received();
  const std::string restore = "\x1b[0m\x1b[?25h";
  EXPECT_TRUE(EndsWith(bytes, restore));
  EXPECT_FALSE(program.Screen().Shows("Dieses Programm braucht"));
  if (!c.exits) return;  // no line end after a fault
  // The shell's prompt starts a line of its own; a line end only when needed.
  EXPECT_EQ(program.Screen().CursorColumn(), 1);
  EXPECT_EQ(EndsWith(bytes, "\n" + restore), c.midLine || held);
}

// The user's own ends and the normal end give 0, a stop message its error
// number, a missing input file the number of a missing file (53).
const EndCase kEndCases[] = {
    {"WholeRun", "IN.TXT\rkOUT\rn1\r7\r8\r21\r22\r35\r36\r43\rn", "", 0, true, 0, false},
    {"MissingFile", "NOSUCH.TXT\r", "Datei nicht da!", 0, true, 53, false},
    {"EscAtFormatMenu", "IN.TXT\r\x1b", "", 0, true, 0, false},
    {"RefusedOverwrite", "IN.TXT\rkEMPTY.TXT\r\r", "", 0, true, 0, false},
    {"StopMessage", "EMPTY.TXT\rkOUT\r", "Error 62 at pgm-ctr:", 0, true, 62, true},
    {"InputNamedAsOutput", "IN.TXT\rkIN.TXT\r\xc3\x9cn1\r7\r8\r21\r22\r35\r36\r43\r",
     "Error 75 at pgm-ctr:", 0, true, 75, true},
    {"InterruptKey", "\x03", "", 0, true, 130, true},
    {"InterruptAtTheMenu", "IN.TXT\r", "<A>SCII-Datei", SIGINT, true, 130, false, 10},
    {"Terminate", "IN", "Dateiname eingeben: IN", SIGTERM, true, 128 + SIGTERM, true},
    {"HangUp", "", "", SIGHUP, true, 128 + SIGHUP, true},
    {"FatalSignal", "", "", SIGSEGV, false, SIGSEGV, false},
};

INSTANTIATE_TEST_SUITE_P(Ends, TerminalRestored, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends that clear the screen leave the window empty in the terminal's
// own colours, not in the run's light grey on black, with the cursor at the
// top left.
class ClearingEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ClearingEnd, LeavesEveryCellInTheTerminalsDefaultColours) {
  const EndCase& c = GetParam();
  TempFolder folder;
  PutUsualFiles(folder);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type(c.keys);
  EXPECT_EQ(program.WaitForExit().status, c.status);
  const e2e::VtermScreen& screen = program.Screen();
  int coloured = 0;
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      if (screen.Foreground(row, column) != -1 || screen.Background(row, column) != -1 ||
          screen.Glyph(row, column) != U' ') {
        ++coloured;
      }
    }
  }
  EXPECT_EQ(coloured, 0) << "cells not blank in the default colours, e.g. row 1: fg "
                         << screen.Foreground(1, 1) << " bg " << screen.Background(1, 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

const EndCase kClearingEnds[] = {
    {"NormalEnd", "IN.TXT\rkOUT\rn1\r7\r8\r21\r22\r35\r36\r43\rn", "", 0, true, 0, false},
    {"EscAtFormatMenu", "IN.TXT\r\x1b", "", 0, true, 0, false},
    {"RefusedOverwrite", "IN.TXT\rkEMPTY.TXT\r\r", "", 0, true, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Ends, ClearingEnd, ::testing::ValuesIn(kClearingEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramScreen, KeepsTheStopMessageAndTheRulerAfterTheEnd) {
  TempFolder folder;
  PutUsualFiles(folder);
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  program.Type("EMPTY.TXT\rkOUT\r");
  EXPECT_EQ(program.WaitForExitAfterTheMessage().status, 62);
  // No alternate screen: what the program drew last is still there.
  EXPECT_NE(program.Screen().RowText(3).find("Error 62 at pgm-ctr:"), std::string::npos)
      << program.Screen().RowText(3);
  EXPECT_EQ(program.Screen().RowText(2).substr(0, 10), "1234567890");
}

TEST(ProgramScreen, ShowsEscapesInFileNamesAsGlyphs) {
  if (UnderWine()) GTEST_SKIP() << "Windows file names hold no control characters";
  TempFolder folder;
  folder.Write("A\x1b[2JB", "x\r\n");
  folder.Write("T\x1b]0;x\x07U", "x\r\n");
  PtySession program(folder.Path());
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: "));
  EXPECT_TRUE(program.Screen().Shows("A\u2190[2JB"));         // ESC as its arrow
  EXPECT_TRUE(program.Screen().Shows("T\u2190]0;x\u2022U"));  // BEL as its bullet
  EXPECT_EQ(program.Screen().TitleChanges(), 0);
  EXPECT_NE(program.Screen().RowText(1).find("Koordinatendateien nach CARD/1"), std::string::npos)
      << "the banner must survive the listing";
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
}

TEST(ProgramInput, KeysTypedBeforeTheStartAreKept) {
  TempFolder folder;
  PutUsualFiles(folder);
  // The name and the format key are typed while the program is still starting.
  PtySession program(folder.Path(), 25, 80, "IN.TXT\rk");
  EXPECT_TRUE(program.WaitForText("neue Datei: "));
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
}

TEST(ProgramWindow, TooSmallShowsTheNoticeUntilItIsLargeEnough) {
  if (UnderWine()) GTEST_SKIP() << "under Wine the screen goes to a pipe, which has no window";
  TempFolder folder;
  PutUsualFiles(folder);
  PtySession program(folder.Path(), 24, 80);
  ASSERT_TRUE(program.WaitForText("Dieses Programm braucht ein Fenster von mindestens 80 Spalten"));
  EXPECT_TRUE(program.Screen().Shows("Beenden mit Strg+C."));
  EXPECT_FALSE(program.Screen().Shows("Koordinatendateien"));
  // Keys typed blind are dropped, with one beep for the two.
  program.Type("IN");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Screen().Bells() >= 1; }));
  program.Resize(25, 80);
  ASSERT_TRUE(program.WaitForText("-=-=-=- von Veltrunk -=-=-=-"));
  EXPECT_FALSE(program.Screen().Shows("Dieses Programm braucht"));
  EXPECT_TRUE(program.Screen().Shows("Dateiname eingeben: "));
  EXPECT_FALSE(program.Screen().Shows("Dateiname eingeben: IN"));
  program.Type("IN");
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: IN"));
  // Broken between words to a narrower window.
  program.Resize(20, 30);
  ASSERT_TRUE(program.WaitForText("Dieses Programm braucht ein"));
  EXPECT_TRUE(program.Screen().Shows("Fenster von mindestens 80"));
  program.Resize(30, 100);
  ASSERT_TRUE(program.WaitForText("Dateiname eingeben: IN"));
  program.Type("\x03");
  EXPECT_EQ(program.WaitForExit().status, 130);
}

}  // namespace
}  // namespace kk
