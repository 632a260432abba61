#include "platform/windows/windows_signals.h"

#include <atomic>
#include <csignal>

#include "base/run_end.h"
#include "platform/windows/windows_api.h"

namespace kk {
namespace {

// Plain globals: the handlers run on threads of the system's and may read
// nothing else.
ConsoleState gSaved;
std::atomic<bool> gRestoreArmed{false};
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousCrashFilter = nullptr;

// Hands the console back once, whichever handler comes first.
void RestoreOnce() noexcept {
  if (gRestoreArmed.exchange(false)) RestoreConsoleState(gSaved);
}

BOOL WINAPI OnControlEvent(DWORD controlEvent) {
  const int signal = SignalForControlEvent(controlEvent);
  if (signal == 0) return FALSE;
  NoteSignal(signal);
  SetEvent(StopEvent());
  if (signal == kInterruptSignal) return TRUE;
  // The system ends the process as soon as this returns. The main thread
  // ends it first, with the files closed and the console handed back; the
  // system's own time limit stays as the last resort.
  Sleep(INFINITE);
  return TRUE;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  RestoreOnce();
  return gPreviousCrashFilter != nullptr ? gPreviousCrashFilter(exception)
                                         : EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void OnAbort(int signal) {
  RestoreOnce();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

int SignalForControlEvent(unsigned long controlEvent) noexcept {
  switch (controlEvent) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return kInterruptSignal;
    case CTRL_CLOSE_EVENT:
      return kHangUpSignal;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return kTerminateSignal;
    default:
      return 0;
  }
}

void InstallStopHandlers(const ConsoleState& saved) {
  StopEvent();  // made now, not first on a handler's thread
  gSaved = saved;
  gRestoreArmed.store(true);
  // A parent may have started the program with Ctrl+C ignored; the dialogue
  // needs it, as on Linux, where the handler is installed all the same.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
  gPreviousCrashFilter = SetUnhandledExceptionFilter(OnCrash);
  std::signal(SIGABRT, OnAbort);
}

void InstallBatchStopHandler() {
  StopEvent();  // made now, not first on a handler's thread
  SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

void DisarmConsoleRestore() noexcept {
  gRestoreArmed.store(false);
  SetConsoleCtrlHandler(OnControlEvent, FALSE);
}

void* StopEvent() noexcept {
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

}  // namespace kk
