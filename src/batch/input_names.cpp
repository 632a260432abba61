/*
 * Turns one command line argument into file names, each kept both as given and in code page 437. A
 * mask is listed through the file layer, and every match goes through NameFromArgument again.
 */
#include "batch/input_names.h"

#include "base/runtime_stop.h"
#include "files/file_names.h"
#include "files/folder_lookup.h"

namespace kk {
InputName NameFromArgument(std::string_view argument) {
  InputName name;
  name.shown = argument;
  name.typed = Cp437FromDiskName(argument);
  // The conversion there and back must give the same bytes; a character lost on the way shows
  // here.
  name.typeable = DiskNameFromCp437(name.typed) == argument;
  return name;
}

void AddInputNames(FileSystem& fileSystem, std::string_view argument, bool expand,
                   std::vector<InputName>& names) {
  const std::size_t lastPart = LastPartStart(fileSystem, argument);
  InputName given = NameFromArgument(argument);
  // The listing takes the typed form, so a mask that code page 437 cannot hold is kept as a plain
  // name.
  if (!expand || !given.typeable || !HasWildcard(argument.substr(lastPart))) {
    names.push_back(std::move(given));
    return;
  }
  std::vector<MatchedFile> matches;
  given.error = FindMatchingFiles(fileSystem, given.typed, matches);
  if (given.error != 0 || matches.empty()) {
    // An empty listing becomes an error on the mask itself, so the argument still yields one
    // entry.
    if (given.error == 0) given.error = err::kFileNotFound;
    names.push_back(std::move(given));
    return;
  }
  // Each file by its name as stored, never by its listed form, in which
  // every character that code page 437 lacks looks the same.
  const std::string_view folder = argument.substr(0, lastPart);
  for (const MatchedFile& match : matches) {
    const std::string_view stored =
        std::string_view(match.path).substr(LastPartStart(fileSystem, match.path));
    names.push_back(NameFromArgument(std::string(folder) + std::string(stored)));
  }
}

}  // namespace kk
