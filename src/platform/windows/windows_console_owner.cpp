/*
 * Decides from plain values alone; the callers query and set the console.
 */
#include "platform/windows/windows_console_owner.h"

namespace kk {
namespace {

constexpr int kFirstSignalStatus = 128;

}  // namespace

bool WaitsForAKeyBeforeEnding(unsigned long processesOnConsole, bool keysFromConsole,
                              int exitStatus) noexcept {
  if (processesOnConsole != 1 || !keysFromConsole) return false;
  // 127 waits, 128 does not; a negative status waits too.
  return exitStatus != 0 && exitStatus < kFirstSignalStatus;
}

unsigned long WithoutQuickEdit(unsigned long inputModes) noexcept {
  if ((inputModes & kExtendedFlags) == 0) return inputModes;
  // 0x00C7 becomes 0x0087: the extended flag stays, so clearing Quick Edit takes effect.
  return inputModes & ~kQuickEditMode;
}

}  // namespace kk
