#pragma once
// Whether two typed names lead to one file.

#include <string_view>

#include "files/file_system.h"
#include "files/folder_lookup.h"

namespace kk {

struct SameFileAnswer {
  bool same = false;
  int error = 0;  // a look-up or the open of `first` failed: nothing is known
};

// Whether the code page 437 names `first` and `second`, each found as a
// typed name is found, lead to the same file: by any spelling, case variant
// or link, as the files' identities tell. `first` must name a file that can
// be read; a `second` that finds no ordinary file, or one that cannot be
// opened for reading, is not that file.
// With NameForm::OnDisk both are names on disk, taken as they are.
SameFileAnswer FindSameFile(FileSystem& fileSystem, std::string_view first, std::string_view second,
                            NameForm form = NameForm::Typed);

}  // namespace kk
