#pragma once
// How Windows paths are built: "\" and "/" both separate folders, and a
// drive letter with its colon ("D:") is a folder part of its own. Pure: it
// builds and is tested everywhere.

#include <cstddef>
#include <string>
#include <string_view>

namespace kk {

bool IsFolderSeparator(char c) noexcept;

// The length of the root part of `path`, in which no folder name lies: a
// drive ("D:" or "D:\"), a leading separator ("\"), or a network share with
// its separator ("\\server\share\"); 0 for a relative path.
std::size_t RootLengthOf(std::string_view path) noexcept;

// Where the last name of `path` begins: behind its last separator, and never
// inside its root part; 0 when it has no folder part.
std::size_t NameStartOf(std::string_view path) noexcept;

// The search pattern that lists every entry of `folder` (a folder part as
// NameStartOf cuts it, or "." for the working folder).
std::string ListingPattern(std::string_view folder);

// The kinds of name that the system takes for a device, not a disk file.
enum class DeviceName {
  None,  // an ordinary name
  Null,  // NUL: takes every byte and holds none
  Other  // CON, PRN, AUX, COM1-COM9, LPT1-LPT9 and the console's own names
};

// Whether the last name of `path` (UTF-8) is a reserved device name, in any
// case, with or without an extension, with trailing blanks or a colon, in
// any folder: "nul", "NUL.KOR", "D:\MESS\con.txt", "Com1 ".
DeviceName DeviceNameOf(std::string_view path) noexcept;

}  // namespace kk
