#pragma once
// Finding names in a folder: the stored name a typed name opens, and the
// ordinary files a mask lists.

#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace kk {

// The path on disk for a typed code page 437 name: the exact name when it is
// a regular file, else the first regular file whose listed name equals it or
// differs only in case (the equal name first), else the exact name when
// something is there, else the first other entry of that name, else the exact
// name (for creating it).
std::string ResolveDiskPath(FileSystem& fileSystem, std::string_view name);

// Replaces `names` with the listed names (code page 437, no folder part) of
// the ordinary, not hidden files that `mask` matches, in directory order; a
// mask without wildcards lists the exact name before its case variants. A
// mask that is a folder part alone ("SUB/") lists that folder; the file
// system says where a folder part ends. Nothing when the folder is unreadable.
void FindOrdinaryFiles(FileSystem& fileSystem, std::string_view mask,
                       std::vector<std::string>& names);

}  // namespace kk
