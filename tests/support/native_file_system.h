#pragma once
// The file system of the machine the tests run on, for tests of the file
// layer and the dialogue over real files: the POSIX calls, or the Windows
// calls. What differs between the two for a test is named here once.

#ifdef _WIN32
#include "platform/windows/windows_file_system.h"
#else
#include "platform/posix/posix_file_system.h"
#endif

namespace kk::test {

#ifdef _WIN32
using NativeFileSystem = WindowsFileSystem;
inline constexpr bool kOnWindows = true;
inline constexpr char kNullDevice[] = "NUL";
#else
using NativeFileSystem = PosixFileSystem;
inline constexpr bool kOnWindows = false;
inline constexpr char kNullDevice[] = "/dev/null";
#endif

// Windows takes names that differ in case alone for one name: the system
// itself finds IN.TXT when in.txt is asked for, and a folder never holds both.
inline constexpr bool kNamesIgnoreCase = kOnWindows;

}  // namespace kk::test
