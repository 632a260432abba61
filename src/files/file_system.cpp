/*
 * Fallbacks built on the class's own virtual calls: one opens, describes and closes a path, the
 * other filters a whole folder listing.
 */
#include "files/file_system.h"

#include "files/file_names.h"

namespace kk {

FileFacts FileSystem::DescribePath(const std::string& path) {
  const OpenResult opened = Open(path, OpenIntent::Read);
  // Every refusal to open comes back as Missing, so error has to be checked before kind is
  // believed.
  if (opened.error != 0) return {{}, FileKind::Missing, 0, opened.error};
  const FileFacts facts = Describe(opened.handle);
  Close(opened.handle);
  return facts;
}

ListResult FileSystem::ListCaseVariants(const std::string& folder, std::string_view name,
                                        std::vector<std::string>& names) {
  const ListResult listing = ListFolder(folder, names);
  // The names are left unfiltered here, since they mean nothing after a failure.
  if (listing.missing || listing.error != 0) return listing;
  std::erase_if(names, [name](const std::string& entry) {
    return !SameNameIgnoringCase(Cp437FromDiskName(entry), name);
  });
  return listing;
}

}  // namespace kk
