#include "files/same_file.h"

#include "files/folder_lookup.h"

namespace kk {
namespace {

// A file opened for reading, closed when it goes.
class ReadHandle {
 public:
  ReadHandle(FileSystem& fileSystem, const std::string& path)
      : fileSystem_(fileSystem), opened_(fileSystem.Open(path, OpenIntent::Read)) {}
  ~ReadHandle() {
    if (opened_.error == 0) fileSystem_.Close(opened_.handle);
  }
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;

  int Error() const noexcept { return opened_.error; }
  FileFacts Facts() { return fileSystem_.Describe(opened_.handle); }

 private:
  FileSystem& fileSystem_;
  OpenResult opened_;
};

}  // namespace

SameFileAnswer FindSameFile(FileSystem& fileSystem, std::string_view first, std::string_view second,
                            NameForm form) {
  const FoundName firstFound = FindName(fileSystem, first, form);
  if (firstFound.error != 0) return {false, firstFound.error};
  const FoundName secondFound = FindName(fileSystem, second, form);
  if (secondFound.error != 0) return {false, secondFound.error};
  // No file by that name (nothing, a folder, a device): not opened, so that
  // a named pipe cannot hold the run up.
  if (secondFound.listed.empty()) return {false, 0};
  ReadHandle firstFile(fileSystem, firstFound.path);
  if (firstFile.Error() != 0) return {false, firstFile.Error()};
  const FileFacts firstFacts = firstFile.Facts();
  if (firstFacts.error != 0) return {false, firstFacts.error};
  ReadHandle secondFile(fileSystem, secondFound.path);
  // The first file was just read through its name; what cannot be read is another.
  if (secondFile.Error() != 0) return {false, 0};
  const FileFacts secondFacts = secondFile.Facts();
  if (secondFacts.error != 0) return {false, secondFacts.error};
  return {firstFacts.identity == secondFacts.identity, 0};
}

}  // namespace kk
