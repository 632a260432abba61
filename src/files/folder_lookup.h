#pragma once
// Finding names in a folder: the stored name a typed name means, and the
// ordinary files a mask lists.

#include <string>
#include <string_view>
#include <vector>

#include "files/file_names.h"
#include "files/file_system.h"

namespace kk {

// A typed name as it was found on disk.
struct FoundName {
  std::string path;    // to open: the stored name found, else the name as typed
  std::string listed;  // the file found, code page 437, no folder part; "" when none is there
  int error = 0;       // a look-up or listing failed: nothing is known
};

// The file a typed code page 437 name without wildcards means. Each folder
// of its path is taken as typed when it is a folder, else as the first
// folder beside it whose name differs in case alone. Then the exact name is
// looked up and wins when it is a file (an ordinary file or a dangling link);
// only else is its folder listed for a stored name that differs in case
// alone. Among those, files beat other entries and the same spelling beats a
// case variant. When no file is there, `path` is the exact name if anything
// is there, else the first other entry of that name, else the exact name (for
// creating it). A name that finds no file is tried once more without its
// leading and trailing blanks.
// The file system says which characters separate folders and how long a
// path's root part is.
FoundName FindTypedName(FileSystem& fileSystem, std::string_view name);

// FindTypedName for a typed name; for a name on disk, that name looked up as
// it is.
FoundName FindName(FileSystem& fileSystem, std::string_view name, NameForm form);

// A file a mask found: its path on disk (the folder part as found, the name
// as stored) and its code page 437 name without a folder part.
struct MatchedFile {
  std::string path;
  std::string listed;
};

// Replaces `names` with what `mask` finds, as code page 437 names without a
// folder part. In a mask, as in a typed name, "¿" matches only a stored "¿",
// never a character that code page 437 lacks; "?" and "*" match those too. A mask with "*" or "?",
// or a folder name ending in a separator (the whole folder), lists the matching ordinary files in
// directory order, leaving out hidden ones (names that begin with ".") unless the mask begins with
// "." too; its folders are found as FindTypedName finds them. Any other mask is a typed name:
// FindTypedName, at most one name. Returns 0, or the error number of a look-up or listing that
// failed. A name on disk is never a mask: it finds itself when it is a file.
int FindFiles(FileSystem& fileSystem, std::string_view mask, std::vector<std::string>& names,
              NameForm form = NameForm::Typed);

// FindFiles, with each file's path on disk beside its listed name, so that a
// file found is opened by its own name, never by its listed one.
int FindMatchingFiles(FileSystem& fileSystem, std::string_view mask,
                      std::vector<MatchedFile>& matches, NameForm form = NameForm::Typed);

}  // namespace kk
