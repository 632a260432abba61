#pragma once
// The names of the batch mode's files: as given (UTF-8, for the messages)
// and as the file layer takes a typed name (code page 437). A name that code
// page 437 cannot hold is used as it is on disk.

#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace kk {

struct InputName {
  std::string shown;     // UTF-8, as given or as listed
  std::string typed;     // code page 437, for the file layer
  bool typeable = true;  // false: a character code page 437 lacks, or no UTF-8;
                         // the file layer then takes `shown` as the name on disk
  // Found while listing a wildcard: 53 when it matched nothing, or the error
  // of a folder that could not be listed.
  int error = 0;
};

InputName NameFromArgument(std::string_view argument);

// Appends the names `argument` stands for: itself, or, when `expand` is set
// and its last part holds "*" or "?", the ordinary files it matches, listed
// by the rules of the dialogue's file list, in the folder's order, each by
// its name as stored (never rebuilt from its listed form). A mask
// that matches nothing, or cannot be listed, stands for itself with the
// error.
void AddInputNames(FileSystem& fileSystem, std::string_view argument, bool expand,
                   std::vector<InputName>& names);

}  // namespace kk
