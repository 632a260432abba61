#pragma once
// The file the dialogue starts with: a file dropped on the program, "Open
// with", or a name after the program's name. The dialogue runs in the file's
// folder, with its name typed at the question for the input name.

#include <string>
#include <string_view>

#include "files/file_system.h"

namespace kk {

struct StartFile {
  std::string folder;     // UTF-8, with its separator; empty: the working folder
  std::string typedName;  // the name without its folder, code page 437
  bool nameable = true;   // false: a character code page 437 lacks, or no UTF-8
};

// Splits the UTF-8 `path` by the file system's rule into its folder and its
// name.
StartFile SplitStartFile(const FileSystem& fileSystem, std::string_view path);

}  // namespace kk
