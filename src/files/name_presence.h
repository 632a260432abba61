#pragma once
// What a typed name stands for, in the one sense both front ends ask "is the
// file there?".

#include <string>
#include <string_view>

#include "files/file_names.h"
#include "files/file_system.h"

namespace kk {

enum class Presence {
  Missing,  // nothing of that name
  File,     // an ordinary file (or a dangling link), as the folder look-up finds it
  Stream,   // a pipe, a terminal or another device: read once, in the order it comes
  Folder,
};

struct PresenceAnswer {
  Presence presence = Presence::Missing;
  std::string path;  // the name to open: the stored spelling found, else as typed
  int error = 0;     // the look-up failed; nothing is known
};

// Looks up a code page 437 name without wildcards as the file layer opens it;
// with NameForm::OnDisk, a name on disk as it is.
PresenceAnswer FindPresence(FileSystem& fileSystem, std::string_view typedName,
                            NameForm form = NameForm::Typed);

}  // namespace kk
