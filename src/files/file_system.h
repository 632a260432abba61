#pragma once
// The operating system's side of the file layer: the few calls TextFiles
// needs, with every refusal already turned into one of the file layer's
// error numbers (0 means success).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/runtime_stop.h"

namespace kk {

using FileHandle = int;

enum class OpenIntent {
  Read,               // an existing file, for reading
  WriteOrCreate,      // for writing; created when missing, never emptied here
  ReadWriteOrCreate,  // for reading and writing; created when missing
  // For writing, made new: an ordinary file (or a link) of that name that is
  // there by now is refused with 58 and left as it is; a folder or a device
  // that is there is opened as WriteOrCreate opens it.
  CreateNew,
};

// What a name stands for. A dangling link is a symbolic link whose target is
// missing (or that leads round in a loop): a name that exists, though no file
// can be read through it.
enum class FileKind { Missing, Regular, Folder, Other, DanglingLink };

// Two handles name the same file exactly when their identities are equal.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct OpenResult {
  FileHandle handle = -1;
  int error = 0;
};

struct TransferResult {
  std::size_t count = 0;  // bytes read or written
  int error = 0;
};

// What a look-up of a path found. Nothing there (no such name, or a folder
// part that is missing or a file) is Missing with error 0; error is set only
// when the look-up itself failed, and then nothing is known about the name.
struct LookUpResult {
  FileKind kind = FileKind::Missing;
  int error = 0;
};

// How a folder listing went: missing when there is no such folder (error 0),
// error when the folder is there but could not be read to its end.
struct ListResult {
  bool missing = false;
  int error = 0;
};

struct FileFacts {
  FileIdentity identity;
  FileKind kind = FileKind::Missing;
  std::uint64_t length = 0;
  int error = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Paths are the bytes of the names on disk; "/" separates folders.
  virtual OpenResult Open(const std::string& path, OpenIntent intent) = 0;
  // One read request of at most `size` bytes at `offset`; count 0 at the end.
  virtual TransferResult ReadAt(FileHandle handle, char* buffer, std::size_t size,
                                std::uint64_t offset) = 0;
  // One read request of at most `size` bytes from where the last one ended,
  // for a pipe or a device, which has no offsets; count 0 at the end.
  virtual TransferResult ReadNext(FileHandle handle, char* buffer, std::size_t size) {
    return ReadAt(handle, buffer, size, 0);
  }
  // One write request where the last one ended, for a pipe or a device.
  virtual TransferResult WriteNext(FileHandle handle, const char* data, std::size_t size) {
    return WriteAt(handle, data, size, 0);
  }
  // A handle of its own on the process's standard input (for Read) or
  // standard output (any other intent), closed as any other.
  virtual OpenResult OpenStandard(OpenIntent intent) {
    static_cast<void>(intent);
    return {-1, err::kDeviceUnavailable};
  }
  // One write request at `offset`; a count below `size` is a short write.
  virtual TransferResult WriteAt(FileHandle handle, const char* data, std::size_t size,
                                 std::uint64_t offset) = 0;
  virtual FileFacts Describe(FileHandle handle) = 0;
  // Keeps every other writer that honours it off the handle's file until the
  // handle is closed, without waiting: 70 (permission denied) when another
  // writer holds it already. A system whose open already excludes other
  // writers does nothing here.
  virtual int HoldForWriting(FileHandle handle) = 0;
  virtual int SetLength(FileHandle handle, std::uint64_t length) = 0;
  virtual int Close(FileHandle handle) = 0;

  // What `path` names, following symbolic links; a link that leads to nothing
  // is DanglingLink.
  virtual LookUpResult LookUp(const std::string& path) = 0;
  // Replaces `names` with the folder's entries in the order the folder holds
  // them ("." and ".." included if the system lists them). After a failure
  // `names` holds nothing that may be relied on.
  virtual ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
  // Takes the name `path` away (not what a link leads to); 0 or the error.
  virtual int Remove(const std::string& path) = 0;

  // What `path` leads to, following links, without reading it. This one
  // opens it for reading; a system that can tell without opening says so.
  virtual FileFacts DescribePath(const std::string& path);
  // The entries of `folder` (as ListFolder takes it) whose code page 437
  // names differ from `name` at most in case, in the folder's order. This one
  // lists the whole folder; a system that keeps an index answers from it.
  virtual ListResult ListCaseVariants(const std::string& folder, std::string_view name,
                                      std::vector<std::string>& names);

  // How the system builds paths: the characters that separate folders, and
  // the length of a path's root part (its leading "/" here), in which no
  // folder name lies. A system with other separators or drive letters says so.
  virtual bool IsFolderSeparator(char c) const noexcept { return c == '/'; }
  virtual std::size_t RootLength(std::string_view path) const noexcept {
    return !path.empty() && path.front() == '/' ? 1 : 0;
  }
  // Whether `path` is one of the system's own names of a device or of a
  // stream of this process (on POSIX an entry of /dev, /dev/fd/N,
  // /proc/self/fd/N): such a name is read and written as named, in the
  // order the bytes come, and no new file is ever made beside it.
  virtual bool IsStreamPath(std::string_view path) const noexcept {
    static_cast<void>(path);
    return false;
  }
};

// Where the last part of a path begins, by the file system's rule: behind
// its last folder separator, and never inside its root part.
inline std::size_t LastPartStart(const FileSystem& fileSystem, std::string_view path) noexcept {
  std::size_t start = path.size();
  const std::size_t root = fileSystem.RootLength(path);
  while (start > root && !fileSystem.IsFolderSeparator(path[start - 1])) --start;
  return start;
}

}  // namespace kk
