// The console taken for a run and handed back, and what the control events
// stop the run with.

#include "platform/windows/windows_console.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_signals.h"

namespace kk {
namespace {

TEST(ConsoleControlEvents, StopWithTheSignalNumbersOfLinux) {
  EXPECT_EQ(SignalForControlEvent(CTRL_C_EVENT), 2);      // exit status 130
  EXPECT_EQ(SignalForControlEvent(CTRL_BREAK_EVENT), 2);  // the other interrupt key
  EXPECT_EQ(SignalForControlEvent(CTRL_CLOSE_EVENT), 1);  // as a hang-up
  EXPECT_EQ(SignalForControlEvent(CTRL_LOGOFF_EVENT), 15);
  EXPECT_EQ(SignalForControlEvent(CTRL_SHUTDOWN_EVENT), 15);
  EXPECT_EQ(SignalForControlEvent(3), 0);
}

TEST(ConsoleModes, KeysComeOneByOneWithoutEchoAndCtrlCStaysAnEvent) {
  const unsigned long usual = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                              ENABLE_MOUSE_INPUT | ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE |
                              ENABLE_EXTENDED_FLAGS | ENABLE_VIRTUAL_TERMINAL_INPUT;
  const unsigned long run = KeyInputModes(usual);
  EXPECT_EQ(run & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                   ENABLE_VIRTUAL_TERMINAL_INPUT),
            0u);
  EXPECT_EQ(run & (ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT),
            static_cast<unsigned long>(ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT));
  // Quick Edit is off for the run; the user's other settings stay.
  EXPECT_EQ(run & (ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS),
            static_cast<unsigned long>(ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS));
  EXPECT_NE(KeyInputModes(0) & ENABLE_PROCESSED_INPUT, 0u);
}

// The last cell of the screen is written without the console scrolling.
TEST(ConsoleModes, OutputTakesControlSequencesAndWrapsAsATerminal) {
  const unsigned long run = ScreenOutputModes(ENABLE_WRAP_AT_EOL_OUTPUT);
  EXPECT_EQ(run, static_cast<unsigned long>(ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                            ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                            DISABLE_NEWLINE_AUTO_RETURN));
}

// A console of the test's own; false when the system gives none.
bool HaveConsole() {
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return true;
  return AllocConsole() != FALSE;
}

struct Settings {
  DWORD input = 0;
  DWORD output = 0;
  UINT codePage = 0;
  CONSOLE_CURSOR_INFO cursor{};
};

Settings Read(HANDLE input, HANDLE output) {
  Settings now;
  GetConsoleMode(input, &now.input);
  GetConsoleMode(output, &now.output);
  now.codePage = GetConsoleOutputCP();
  GetConsoleCursorInfo(output, &now.cursor);
  return now;
}

TEST(ConsoleSession, TakesTheConsoleAndHandsEveryChangeBack) {
  if (!HaveConsole()) GTEST_SKIP() << "no console to be had here";
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  const HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  SetConsoleOutputCP(850);
  const Settings before = Read(input, output);
  {
    ConsoleSession session(input, output);
    const Settings during = Read(input, output);
    EXPECT_EQ(during.input & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
    EXPECT_NE(during.input & ENABLE_WINDOW_INPUT, 0u);
    EXPECT_NE(during.output & ENABLE_VIRTUAL_TERMINAL_PROCESSING, 0u);
    EXPECT_TRUE(session.ShowsControlSequences());
    // Its text goes to the console as UTF-16: the code page stays the user's.
    EXPECT_EQ(during.codePage, 850u);
    session.HandBack(false);
  }
  const Settings after = Read(input, output);
  EXPECT_EQ(after.input, before.input);
  EXPECT_EQ(after.output, before.output);
  EXPECT_EQ(after.codePage, before.codePage);
  EXPECT_EQ(after.cursor.bVisible, before.cursor.bVisible);
  EXPECT_EQ(after.cursor.dwSize, before.cursor.dwSize);
  CloseHandle(input);
  CloseHandle(output);
}

// Quick Edit, off while the dialogue runs, is the user's again afterwards;
// so is a console where it was off already.
TEST(ConsoleSession, QuickEditIsOffForTheRunAndAsFoundAfterIt) {
  if (!HaveConsole()) GTEST_SKIP() << "no console to be had here";
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  const DWORD usual = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                      ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS;
  for (const DWORD quickEdit : {DWORD{ENABLE_QUICK_EDIT_MODE}, DWORD{0}}) {
    ASSERT_TRUE(SetConsoleMode(input, usual | quickEdit));
    DWORD before = 0;
    GetConsoleMode(input, &before);
    if ((before & ENABLE_QUICK_EDIT_MODE) != quickEdit) {
      CloseHandle(input);
      GTEST_SKIP() << "this console keeps no Quick Edit setting";
    }
    {
      ConsoleSession session(input, nullptr);
      DWORD during = 0;
      GetConsoleMode(input, &during);
      EXPECT_EQ(during & ENABLE_QUICK_EDIT_MODE, 0u) << quickEdit;
      EXPECT_NE(during & ENABLE_INSERT_MODE, 0u) << quickEdit;
      session.HandBack(false);
    }
    DWORD after = 0;
    GetConsoleMode(input, &after);
    EXPECT_EQ(after, before) << quickEdit;
  }
  CloseHandle(input);
}

// The real handler, reached through the console: the run is asked to stop
// with the interrupt signal, and the waits are woken.
TEST(ConsoleStopHandlers, CtrlCAndCtrlBreakAskTheRunToStop) {
  if (!HaveConsole()) GTEST_SKIP() << "no console to be had here";
  for (const DWORD controlEvent : {CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
    InstallStopHandlers(SaveConsoleState(nullptr, nullptr));
    if (!GenerateConsoleCtrlEvent(controlEvent, 0)) {
      DisarmConsoleRestore();
      GTEST_SKIP() << "this console sends no control events on request (Wine)";
    }
    EXPECT_EQ(WaitForSingleObject(StopEvent(), 5000), WAIT_OBJECT_0) << controlEvent;
    EXPECT_EQ(PendingSignal().load(), kInterruptSignal) << controlEvent;
    DisarmConsoleRestore();
    PendingSignal().store(0);
    ResetEvent(StopEvent());
  }
}

}  // namespace
}  // namespace kk
