#pragma once
// Whether the console window goes away with the program: started by a
// double-click in Explorer (or a file dropped on the program), the program
// gets a console of its own, which closes the moment it ends. Pure: it
// builds and is tested everywhere.

namespace kk {

// Whether the program waits for a key before it ends: only when the console
// has no other process (no shell that keeps the window, and shows what was
// written), keys can be read from it, and the run ended with a message to
// read (a stop message, a usage error, a console that cannot show the
// screen). The normal end (0) and the ends the user chose (Ctrl+C and the
// other signals' 128 + n) end at once.
bool WaitsForAKeyBeforeEnding(unsigned long processesOnConsole, bool keysFromConsole,
                              int exitStatus) noexcept;

// The input modes that turn the console's Quick Edit off: a drag with the
// mouse would otherwise hold every write of the program until the selection
// ends. Quick Edit is only known, and can only be put back, where the modes
// carry the extended flags; otherwise the modes are left as they are.
unsigned long WithoutQuickEdit(unsigned long inputModes) noexcept;

// The console's input mode flags the two functions above look at.
inline constexpr unsigned long kQuickEditMode = 0x0040;
inline constexpr unsigned long kExtendedFlags = 0x0080;

}  // namespace kk
