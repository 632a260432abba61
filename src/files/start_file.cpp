#include "files/start_file.h"

#include "files/file_names.h"

namespace kk {

StartFile SplitStartFile(const FileSystem& fileSystem, std::string_view path) {
  const std::size_t start = LastPartStart(fileSystem, path);
  const std::string_view name = path.substr(start);
  StartFile file;
  file.folder = std::string(path.substr(0, start));
  file.typedName = Cp437FromDiskName(name);
  file.nameable = DiskNameFromCp437(file.typedName) == name;
  return file;
}

}  // namespace kk
