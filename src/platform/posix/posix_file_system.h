#pragma once
// The file layer's operating-system calls on a POSIX system.

#include "files/file_system.h"

namespace kk {

class PosixFileSystem final : public FileSystem {
 public:
  OpenResult Open(const std::string& path, OpenIntent intent) override;
  TransferResult ReadAt(FileHandle handle, char* buffer, std::size_t size,
                        std::uint64_t offset) override;
  TransferResult ReadNext(FileHandle handle, char* buffer, std::size_t size) override;
  TransferResult WriteNext(FileHandle handle, const char* data, std::size_t size) override;
  OpenResult OpenStandard(OpenIntent intent) override;
  TransferResult WriteAt(FileHandle handle, const char* data, std::size_t size,
                         std::uint64_t offset) override;
  FileFacts Describe(FileHandle handle) override;
  int HoldForWriting(FileHandle handle) override;
  int SetLength(FileHandle handle, std::uint64_t length) override;
  int Close(FileHandle handle) override;
  LookUpResult LookUp(const std::string& path) override;
  ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  int Remove(const std::string& path) override;
  // stat: no read permission needed. A name that leads nowhere is Missing.
  FileFacts DescribePath(const std::string& path) override;
  // An entry of /dev itself (not of a folder below it, such as /dev/shm),
  // /dev/fd/N or /proc/self/fd/N.
  bool IsStreamPath(std::string_view path) const noexcept override;
};

// Makes `folder` the working folder; 0, or the error number of why it cannot
// be.
int ChangeWorkingFolder(const std::string& folder);

// The file layer's error number for an errno value of a failed call.
int ErrorNumberForErrno(int errorCode) noexcept;

}  // namespace kk
