#pragma once
// The file layer's operating-system calls on Windows. Paths arrive as UTF-8
// and go to the system as UTF-16; "\" and "/" both separate folders.

#include <string>
#include <vector>

#include "files/file_system.h"

namespace kk {

// The UTF-8 `path` as the file API is given it: as typed while its full path
// is short, so that the system reads it as it always has; past MAX_PATH the
// full path in its extended form ("\\?\D:\...", "\\?\UNC\server\..."),
// which the system takes whatever its long-path setting. A full path the
// system cannot make leaves the name as typed, and the call it goes to
// reports why.
std::wstring FileApiPath(const std::string& path);

// Makes `folder` (UTF-8) the working folder; 0, or the error number of why
// it cannot be.
int ChangeWorkingFolder(const std::string& folder);

class WindowsFileSystem final : public FileSystem {
 public:
  OpenResult Open(const std::string& path, OpenIntent intent) override;
  TransferResult ReadAt(FileHandle handle, char* buffer, std::size_t size,
                        std::uint64_t offset) override;
  TransferResult ReadNext(FileHandle handle, char* buffer, std::size_t size) override;
  TransferResult WriteAt(FileHandle handle, const char* data, std::size_t size,
                         std::uint64_t offset) override;
  TransferResult WriteNext(FileHandle handle, const char* data, std::size_t size) override;
  OpenResult OpenStandard(OpenIntent intent) override;
  FileFacts Describe(FileHandle handle) override;
  int HoldForWriting(FileHandle handle) override;
  int SetLength(FileHandle handle, std::uint64_t length) override;
  int Close(FileHandle handle) override;
  LookUpResult LookUp(const std::string& path) override;
  // The entries the system lists in its own order, without hidden and
  // system ones.
  ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  int Remove(const std::string& path) override;
  // "\" and "/"; a root part is a drive ("D:", "D:\"), a leading separator
  // or a network share ("\\server\share\").
  bool IsFolderSeparator(char c) const noexcept override;
  std::size_t RootLength(std::string_view path) const noexcept override;

 private:
  // The handles OpenStandard gave out: streams, whatever stands behind them
  // (a file the shell redirected may not answer questions about itself).
  std::vector<FileHandle> standard_;
};

}  // namespace kk
