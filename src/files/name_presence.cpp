#include "files/name_presence.h"

#include "files/folder_lookup.h"

namespace kk {

PresenceAnswer FindPresence(FileSystem& fileSystem, std::string_view typedName, NameForm form) {
  FoundName found = FindName(fileSystem, typedName, form);
  PresenceAnswer answer;
  answer.error = found.error;
  answer.path = std::move(found.path);
  if (found.error != 0) return answer;
  if (!found.listed.empty()) {
    answer.presence = Presence::File;
    return answer;
  }
  const LookUpResult looked = fileSystem.LookUp(answer.path);
  answer.error = looked.error;
  if (looked.kind == FileKind::Folder) answer.presence = Presence::Folder;
  if (looked.kind == FileKind::Other) answer.presence = Presence::Stream;
  return answer;
}

}  // namespace kk
