#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "base/run_end.h"
#include "base/runtime_stop.h"

namespace kk {

// errno                               -> error number
// ENOENT (open for reading)           -> 53 file not found, or 76 when a folder
//                                        of the path is missing
// ENOENT (open with create), ENOTDIR  -> 76 path not found
// EACCES, EPERM, EISDIR, ELOOP,
//   EEXIST, ENOTSUP, ESPIPE, others   -> 75 path/file access error
// EROFS, ETXTBSY, EBUSY, EAGAIN       -> 70 permission denied (write-protected
//                                        medium, sharing or lock violation)
// EMFILE, ENFILE                      -> 67 too many files
// ENOSPC, EDQUOT, EFBIG               -> 61 disk full
// EIO                                 -> 57 device I/O error
// ENXIO, ENODEV                       -> 68 device unavailable
// EBADF, EINVAL, EFAULT               -> 51 internal error
// ENOMEM                              -> 7 out of memory
// ENAMETOOLONG                        -> 64 bad file name
int ErrorNumberForErrno(int errorCode) noexcept {
  switch (errorCode) {
    case ENOENT:
      return err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      return err::kPermissionDenied;
    case EMFILE:
    case ENFILE:
      return err::kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EIO:
      return err::kDeviceIoError;
    case ENXIO:
    case ENODEV:
      return err::kDeviceUnavailable;
    case EBADF:
    case EINVAL:
    case EFAULT:
      return err::kInternalError;
    case ENOMEM:
      return err::kOutOfMemory;
    case ENAMETOOLONG:
      return err::kBadFileName;
    default:
      return err::kPathFileAccessError;
  }
}

namespace {

// The folder part of a path, "." for a bare name.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  return FileKind::Other;
}

bool IsFolder(const std::string& path) {
  struct stat facts {};
  return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// A missing name is "file not found" only when its folder is there.
int ErrorForMissing(const std::string& path, OpenIntent intent) {
  if (intent == OpenIntent::Read && IsFolder(FolderOf(path))) return err::kFileNotFound;
  return err::kPathNotFound;
}

int FlagsFor(OpenIntent intent) {
  switch (intent) {
    case OpenIntent::Read:
      return O_RDONLY;
    case OpenIntent::WriteOrCreate:
      return O_WRONLY | O_CREAT;
    case OpenIntent::ReadWriteOrCreate:
      return O_RDWR | O_CREAT;
    case OpenIntent::CreateNew:
      return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// The descriptor a name of this process's own streams stands for:
// /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N.
std::optional<int> OwnDescriptorOf(std::string_view path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view folder :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view digits = path.substr(folder.size());
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int number = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    return number;
  }
  return std::nullopt;
}

bool FitsOffset(std::uint64_t offset) {
  return offset <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
}

// Opening never blocks: a pipe without a reader is refused at once (ENXIO,
// "device unavailable") instead of blocking the dialogue for good; a pipe
// opened for reading is waited on in AwaitWriter, which a stop signal ends.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// A named pipe opened for reading before any writer came reads as ended at
// once: wait until it holds bytes, or a writer has come (and maybe gone).
// Bytes a writer left behind are there at once.
int AwaitWriter(int handle, OpenIntent intent) {
  struct stat facts {};
  if (intent != OpenIntent::Read || ::fstat(handle, &facts) != 0 || !S_ISFIFO(facts.st_mode)) {
    return 0;
  }
  pollfd watch{handle, POLLIN, 0};
  while (::poll(&watch, 1, -1) < 0) {
    if (errno != EINTR) return ErrorNumberForErrno(errno);
    ThrowIfInterrupted();
  }
  return 0;
}

// Puts a freshly opened handle back into blocking mode for its reads and writes.
int SettleOpenedHandle(int handle) {
  const int flags = ::fcntl(handle, F_GETFL);
  if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    return ErrorNumberForErrno(errno);
  }
  return 0;
}

}  // namespace

int ChangeWorkingFolder(const std::string& folder) {
  if (folder.find('\0') != std::string::npos) return err::kBadFileName;
  if (chdir(folder.c_str()) == 0) return 0;
  // A folder that is not there is a path not found, as on Windows.
  return errno == ENOENT ? err::kPathNotFound : ErrorNumberForErrno(errno);
}

namespace {

int OpenRetrying(const std::string& path, int flags) {
  int handle;
  do {
    handle = ::open(path.c_str(), flags | kOpenFlags, 0666);
  } while (handle < 0 && errno == EINTR);
  return handle;
}

// A new file's name that is taken by now: an ordinary file or a link is
// another writer's and refused; a folder or a device is opened as
// WriteOrCreate opens it, which tells what it is.
OpenResult OpenTakenName(const std::string& path) {
  const int handle = OpenRetrying(path, O_WRONLY);
  if (handle < 0) {
    if (errno == EISDIR) return {-1, err::kPathFileAccessError};
    return {-1, err::kFileAlreadyExists};
  }
  struct stat facts {};
  if (::fstat(handle, &facts) != 0 || S_ISREG(facts.st_mode)) {
    ::close(handle);
    return {-1, err::kFileAlreadyExists};
  }
  return {handle, 0};
}

}  // namespace

OpenResult PosixFileSystem::Open(const std::string& path, OpenIntent intent) {
  if (HoldsNul(path)) return {-1, err::kBadFileName};
  // The stream itself, as the shell handed it over: a file behind it is
  // written where the shell left it (also in append mode), never reopened at 0.
  if (const std::optional<int> own = OwnDescriptorOf(path)) {
    const int handle = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
    if (handle < 0) return {-1, errno == EBADF ? err::kBadFileNumber : ErrorNumberForErrno(errno)};
    return {handle, 0};
  }
  int handle = OpenRetrying(path, FlagsFor(intent));
  if (handle < 0 && intent == OpenIntent::CreateNew && errno == EEXIST) {
    const OpenResult taken = OpenTakenName(path);
    if (taken.error != 0) return taken;
    handle = taken.handle;
  }
  if (handle < 0) {
    if (errno == ENOENT) return {-1, ErrorForMissing(path, intent)};
    return {-1, ErrorNumberForErrno(errno)};
  }
  if (const int error = SettleOpenedHandle(handle); error != 0) {
    ::close(handle);
    return {-1, error};
  }
  try {
    if (const int error = AwaitWriter(handle, intent); error != 0) {
      ::close(handle);
      return {-1, error};
    }
  } catch (...) {
    ::close(handle);
    throw;
  }
  return {handle, 0};
}

TransferResult PosixFileSystem::ReadAt(FileHandle handle, char* buffer, std::size_t size,
                                       std::uint64_t offset) {
  if (!FitsOffset(offset)) return {0, err::kInternalError};
  ssize_t got;
  do {
    got = ::pread(handle, buffer, size, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return {0, ErrorNumberForErrno(errno)};
  return {static_cast<std::size_t>(got), 0};
}

TransferResult PosixFileSystem::ReadNext(FileHandle handle, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(handle, buffer, size);
    // A pipe may stay silent for good: a stop signal ends the wait.
    if (got < 0 && errno == EINTR) ThrowIfInterrupted();
  } while (got < 0 && errno == EINTR);
  if (got < 0) return {0, ErrorNumberForErrno(errno)};
  return {static_cast<std::size_t>(got), 0};
}

TransferResult PosixFileSystem::WriteNext(FileHandle handle, const char* data, std::size_t size) {
  ssize_t put;
  do {
    put = ::write(handle, data, size);
    // A pipe nobody reads may stay full for good: a stop signal ends the wait.
    if (put < 0 && errno == EINTR) ThrowIfInterrupted();
  } while (put < 0 && errno == EINTR);
  if (put < 0) return {0, ErrorNumberForErrno(errno)};
  return {static_cast<std::size_t>(put), 0};
}

OpenResult PosixFileSystem::OpenStandard(OpenIntent intent) {
  const int stream = intent == OpenIntent::Read ? STDIN_FILENO : STDOUT_FILENO;
  const int handle = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
  if (handle < 0) return {-1, errno == EBADF ? err::kBadFileNumber : ErrorNumberForErrno(errno)};
  return {handle, 0};
}

TransferResult PosixFileSystem::WriteAt(FileHandle handle, const char* data, std::size_t size,
                                        std::uint64_t offset) {
  if (!FitsOffset(offset)) return {0, err::kDiskFull};
  ssize_t put;
  do {
    put = ::pwrite(handle, data, size, static_cast<off_t>(offset));
  } while (put < 0 && errno == EINTR);
  if (put < 0) return {0, ErrorNumberForErrno(errno)};
  return {static_cast<std::size_t>(put), 0};
}

FileFacts PosixFileSystem::Describe(FileHandle handle) {
  struct stat facts {};
  if (::fstat(handle, &facts) != 0) return {{}, FileKind::Missing, 0, ErrorNumberForErrno(errno)};
  FileFacts result;
  result.identity = {static_cast<std::uint64_t>(facts.st_dev),
                     static_cast<std::uint64_t>(facts.st_ino)};
  result.kind = KindOfMode(facts.st_mode);
  result.length = facts.st_size > 0 ? static_cast<std::uint64_t>(facts.st_size) : 0;
  return result;
}

// An advisory lock of the whole open file, which every run of the program
// (and any other program that asks for it) honours. A file system that keeps
// no locks cannot be asked; the file is written as before there.
int PosixFileSystem::HoldForWriting(FileHandle handle) {
  int done;
  do {
    done = ::flock(handle, LOCK_EX | LOCK_NB);
  } while (done != 0 && errno == EINTR);
  if (done == 0 || errno == ENOLCK || errno == EOPNOTSUPP) return 0;
  if (errno == EWOULDBLOCK) return err::kPermissionDenied;
  return ErrorNumberForErrno(errno);
}

int PosixFileSystem::SetLength(FileHandle handle, std::uint64_t length) {
  if (!FitsOffset(length)) return err::kDiskFull;
  int done;
  do {
    done = ::ftruncate(handle, static_cast<off_t>(length));
  } while (done != 0 && errno == EINTR);
  return done == 0 ? 0 : ErrorNumberForErrno(errno);
}

int PosixFileSystem::Close(FileHandle handle) {
  // A close interrupted by a signal has released the handle all the same.
  if (::close(handle) != 0 && errno != EINTR) return ErrorNumberForErrno(errno);
  return 0;
}

// A look-up or listing that meets ENOENT or ENOTDIR has an answer: nothing of
// that name is there (ENOTDIR: a folder part is a file, so nothing can be
// below it). Every other errno means the system could not look.
LookUpResult PosixFileSystem::LookUp(const std::string& path) {
  if (HoldsNul(path)) return {};  // no name on disk holds a NUL
  struct stat facts {};
  if (::stat(path.c_str(), &facts) == 0) return {KindOfMode(facts.st_mode), 0};
  const int statError = errno;
  if (statError == ENOTDIR) return {};
  if (statError != ENOENT && statError != ELOOP)
    return {FileKind::Missing, ErrorNumberForErrno(statError)};
  // The target is missing or loops: the name itself may still be a link.
  if (::lstat(path.c_str(), &facts) == 0) {
    if (S_ISLNK(facts.st_mode)) return {FileKind::DanglingLink, 0};
    return {KindOfMode(facts.st_mode), 0};  // made between the two looks
  }
  if (errno == ENOENT || errno == ENOTDIR) return {};
  return {FileKind::Missing, ErrorNumberForErrno(errno)};
}

int PosixFileSystem::Remove(const std::string& path) {
  if (HoldsNul(path)) return err::kBadFileName;
  return ::unlink(path.c_str()) == 0 ? 0 : ErrorNumberForErrno(errno);
}

FileFacts PosixFileSystem::DescribePath(const std::string& path) {
  if (HoldsNul(path)) return {{}, FileKind::Missing, 0, err::kBadFileName};
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {{}, FileKind::Missing, 0, ErrorNumberForErrno(errno)};
  }
  return {{static_cast<std::uint64_t>(facts.st_dev), static_cast<std::uint64_t>(facts.st_ino)},
          KindOfMode(facts.st_mode),
          facts.st_size > 0 ? static_cast<std::uint64_t>(facts.st_size) : 0,
          0};
}

bool PosixFileSystem::IsStreamPath(std::string_view path) const noexcept {
  if (OwnDescriptorOf(path)) return true;
  constexpr std::string_view kDevices = "/dev/";
  if (!path.starts_with(kDevices)) return false;
  const std::string_view entry = path.substr(kDevices.size());
  return !entry.empty() && entry.find('/') == std::string_view::npos;
}

ListResult PosixFileSystem::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  if (HoldsNul(folder)) return {true, 0};
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(folder.c_str()), &::closedir);
  if (!stream) {
    if (errno == ENOENT || errno == ENOTDIR) return {true, 0};
    return {false, ErrorNumberForErrno(errno)};
  }
  for (;;) {
    // readdir tells its end from its failure by errno alone.
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (entry == nullptr) break;
    names.emplace_back(entry->d_name);
  }
  if (errno != 0) return {false, ErrorNumberForErrno(errno)};
  return {};
}

}  // namespace kk
