#include "platform/windows/windows_file_system.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/runtime_stop.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_error_table.h"
#include "platform/windows/windows_long_paths.h"
#include "platform/windows/windows_paths.h"
#include "platform/windows/windows_text.h"

namespace kk {
namespace {

static_assert(win_error::kFileNotFound == ERROR_FILE_NOT_FOUND &&
              win_error::kPathNotFound == ERROR_PATH_NOT_FOUND &&
              win_error::kAccessDenied == ERROR_ACCESS_DENIED &&
              win_error::kNoMoreFiles == ERROR_NO_MORE_FILES &&
              win_error::kSharingViolation == ERROR_SHARING_VIOLATION &&
              win_error::kHandleEof == ERROR_HANDLE_EOF &&
              win_error::kFileExists == ERROR_FILE_EXISTS &&
              win_error::kAlreadyExists == ERROR_ALREADY_EXISTS &&
              win_error::kBrokenPipe == ERROR_BROKEN_PIPE &&
              win_error::kDiskFull == ERROR_DISK_FULL &&
              win_error::kInvalidName == ERROR_INVALID_NAME &&
              win_error::kDirectoryName == ERROR_DIRECTORY &&
              win_error::kCantResolveFilename == ERROR_CANT_RESOLVE_FILENAME);

// The input is opened without sharing restrictions, so that it can be read
// twice at once and an editor may hold it open. A file opened for writing
// may be read by others, never written: a second writer, a second run
// among them, is refused at its open with a sharing violation.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kShareWithReaders = FILE_SHARE_READ;
constexpr wchar_t kNullDevice[] = L"\\\\.\\NUL";
// One read or write request never asks for more than a DWORD holds.
constexpr std::size_t kLargestRequest = 0x4000'0000;

int LastError() { return ErrorNumberForSystemError(GetLastError()); }

// The system keeps handles within 32 bits, so that they survive the trip
// through the file layer's int and back (sign-extended).
FileHandle ToFileHandle(HANDLE handle) {
  return static_cast<FileHandle>(reinterpret_cast<std::intptr_t>(handle));
}
HANDLE ToHandle(FileHandle handle) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
}

std::wstring WideFrom(std::u16string_view utf16) {
  return std::wstring(utf16.begin(), utf16.end());
}

// The full path the system makes of `path`; empty when it cannot.
std::u16string FullPathOf(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return {};
  return std::u16string(full.begin(), full.begin() + length);
}

std::string NarrowName(const wchar_t* name) {
  std::u16string utf16;
  for (const wchar_t* at = name; *at != L'\0'; ++at) utf16.push_back(static_cast<char16_t>(*at));
  return Utf8FromUtf16(utf16);
}

DWORD AccessFor(OpenIntent intent) {
  switch (intent) {
    case OpenIntent::Read:
      return GENERIC_READ;
    case OpenIntent::WriteOrCreate:
    case OpenIntent::CreateNew:
      return GENERIC_WRITE;
    case OpenIntent::ReadWriteOrCreate:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

// Never CREATE_ALWAYS or TRUNCATE_EXISTING: emptying is the file layer's
// decision, taken after it has seen which file the name opened.
DWORD DispositionFor(OpenIntent intent) {
  switch (intent) {
    case OpenIntent::Read:
      return OPEN_EXISTING;
    case OpenIntent::CreateNew:
      return CREATE_NEW;
    case OpenIntent::WriteOrCreate:
    case OpenIntent::ReadWriteOrCreate:
      break;
  }
  return OPEN_ALWAYS;
}

HANDLE CreateWide(const wchar_t* path, OpenIntent intent, DWORD disposition) {
  const DWORD sharing = intent == OpenIntent::Read ? kShareAll : kShareWithReaders;
  return CreateFileW(path, AccessFor(intent), sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool MeansNameTaken(DWORD error) {
  return error == win_error::kFileExists || error == win_error::kAlreadyExists;
}

// A new file's name that is taken by now: a file on disk is another
// writer's and refused; a device is opened as WriteOrCreate opens it.
OpenResult OpenTakenName(const wchar_t* path) {
  const HANDLE handle = CreateWide(path, OpenIntent::WriteOrCreate, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return {-1, err::kFileAlreadyExists};
  if (GetFileType(handle) == FILE_TYPE_DISK) {
    CloseHandle(handle);
    return {-1, err::kFileAlreadyExists};
  }
  return {ToFileHandle(handle), 0};
}

OpenResult OpenWide(const wchar_t* path, OpenIntent intent) {
  const HANDLE handle = CreateWide(path, intent, DispositionFor(intent));
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (intent == OpenIntent::CreateNew && MeansNameTaken(error)) return OpenTakenName(path);
    return {-1, ErrorNumberForSystemError(error)};
  }
  return {ToFileHandle(handle), 0};
}

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFF'FFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// Puts the file pointer at `offset`; false for a handle that has none.
bool MovePointer(HANDLE handle, std::uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  return SetFilePointerEx(handle, to, nullptr, FILE_BEGIN) != FALSE;
}

// The requests at an explicit offset: the file pointer is set first and the
// request made without an OVERLAPPED, which is the same on Windows and much
// faster under Wine (bench/README.md). A handle without a pointer to set (a
// device) is given the offset with the request instead.
BOOL ReadFileAt(HANDLE handle, char* buffer, DWORD size, DWORD& got, std::uint64_t offset) {
  if (MovePointer(handle, offset)) return ReadFile(handle, buffer, size, &got, nullptr);
  OVERLAPPED at = At(offset);
  return ReadFile(handle, buffer, size, &got, &at);
}

BOOL WriteFileAt(HANDLE handle, const char* data, DWORD size, DWORD& put, std::uint64_t offset) {
  if (MovePointer(handle, offset)) return WriteFile(handle, data, size, &put, nullptr);
  OVERLAPPED at = At(offset);
  return WriteFile(handle, data, size, &put, &at);
}

DWORD RequestSize(std::size_t size) {
  return static_cast<DWORD>(size < kLargestRequest ? size : kLargestRequest);
}

bool IsHiddenOrSystem(DWORD attributes) {
  return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// What the system says of a path: its attributes, or why it cannot say.
struct Looked {
  DWORD attributes = INVALID_FILE_ATTRIBUTES;
  DWORD error = 0;
};

Looked LookAt(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {attributes, GetLastError()};
  return {attributes, 0};
}

FileKind KindFrom(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::Regular;
}

// A look-up that meets one of these has its answer: nothing of that name is
// there, or can be (a folder part that is a file, a name the system cannot
// hold). Every other error means the system could not look.
bool MeansNothingThere(DWORD error) {
  return error == win_error::kFileNotFound || error == win_error::kPathNotFound ||
         error == win_error::kInvalidName || error == win_error::kDirectoryName;
}

// What a link or other reparse point names: its target's kind, or
// DanglingLink when the target is missing or the links lead round in a loop.
// A target that cannot be opened for another reason is taken as the link
// itself says.
LookUpResult LookThroughLink(const std::wstring& path, DWORD linkAttributes) {
  const HANDLE target = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (MeansNothingThere(error) || error == win_error::kCantResolveFilename) {
      return {FileKind::DanglingLink, 0};
    }
    return {KindFrom(linkAttributes), 0};
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL known = GetFileInformationByHandle(target, &info);
  CloseHandle(target);
  return {KindFrom(known ? info.dwFileAttributes : linkAttributes), 0};
}

// Appends the entries a search pattern finds, in the system's order, without
// hidden and system ones; 0, or the system's error.
DWORD ReadListing(const std::wstring& pattern, std::vector<std::string>& names) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // The top folder of an empty drive has no entry at all, not even ".".
    return error == win_error::kFileNotFound ? 0 : error;
  }
  do {
    if (!IsHiddenOrSystem(entry.dwFileAttributes)) names.push_back(NarrowName(entry.cFileName));
  } while (FindNextFileW(search, &entry));
  const DWORD error = GetLastError();
  FindClose(search);
  return error == win_error::kNoMoreFiles ? 0 : error;
}

}  // namespace

std::wstring FileApiPath(const std::string& path) {
  const std::wstring wide = WideFrom(Utf16FromUtf8(path));
  const std::u16string full = FullPathOf(wide);
  if (full.size() > kLongestPlainPath) return WideFrom(ExtendedLengthPath(full));
  return wide;
}

int ChangeWorkingFolder(const std::string& folder) {
  if (HoldsNul(folder)) return err::kBadFileName;
  if (SetCurrentDirectoryW(FileApiPath(folder).c_str())) return 0;
  // A folder that is not there is a path not found, whichever the system names.
  const int error = LastError();
  return error == err::kFileNotFound ? err::kPathNotFound : error;
}

OpenResult WindowsFileSystem::Open(const std::string& path, OpenIntent intent) {
  if (HoldsNul(path)) return {-1, err::kBadFileName};
  switch (DeviceNameOf(path)) {
    case DeviceName::Null:
      // Nothing to make: the device is there for every writer.
      return OpenWide(kNullDevice,
                      intent == OpenIntent::CreateNew ? OpenIntent::WriteOrCreate : intent);
    case DeviceName::Other:
      // A printer, a port or the console is never a point file.
      return {-1, err::kDeviceUnavailable};
    case DeviceName::None:
      break;
  }
  return OpenWide(FileApiPath(path).c_str(), intent);
}

TransferResult WindowsFileSystem::ReadAt(FileHandle handle, char* buffer, std::size_t size,
                                         std::uint64_t offset) {
  DWORD got = 0;
  if (!ReadFileAt(ToHandle(handle), buffer, RequestSize(size), got, offset)) {
    const DWORD error = GetLastError();
    // A read at or beyond the end reports the end as an error of its own.
    if (error == win_error::kHandleEof || error == win_error::kBrokenPipe) return {0, 0};
    return {0, ErrorNumberForSystemError(error)};
  }
  return {got, 0};
}

TransferResult WindowsFileSystem::ReadNext(FileHandle handle, char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(ToHandle(handle), buffer, RequestSize(size), &got, nullptr)) {
    const DWORD error = GetLastError();
    if (error == win_error::kHandleEof || error == win_error::kBrokenPipe) return {0, 0};
    return {0, ErrorNumberForSystemError(error)};
  }
  return {got, 0};
}

TransferResult WindowsFileSystem::WriteNext(FileHandle handle, const char* data, std::size_t size) {
  DWORD put = 0;
  if (!WriteFile(ToHandle(handle), data, RequestSize(size), &put, nullptr)) return {0, LastError()};
  return {put, 0};
}

OpenResult WindowsFileSystem::OpenStandard(OpenIntent intent) {
  const HANDLE stream =
      GetStdHandle(intent == OpenIntent::Read ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return {-1, err::kBadFileNumber};
  HANDLE own = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), stream, GetCurrentProcess(), &own, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return {-1, LastError()};
  }
  const FileHandle handle = ToFileHandle(own);
  standard_.push_back(handle);
  return {handle, 0};
}

TransferResult WindowsFileSystem::WriteAt(FileHandle handle, const char* data, std::size_t size,
                                          std::uint64_t offset) {
  DWORD put = 0;
  if (!WriteFileAt(ToHandle(handle), data, RequestSize(size), put, offset)) {
    return {0, LastError()};
  }
  return {put, 0};
}

// The open's sharing mode already keeps other writers off.
int WindowsFileSystem::HoldForWriting(FileHandle) { return 0; }

FileFacts WindowsFileSystem::Describe(FileHandle handle) {
  FileFacts facts;
  SetLastError(NO_ERROR);
  const DWORD type = GetFileType(ToHandle(handle));
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
    facts.error = LastError();
    return facts;
  }
  if (type != FILE_TYPE_DISK) {
    // The null device, a pipe: nothing to empty, nothing to identify.
    facts.kind = FileKind::Other;
    return facts;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(ToHandle(handle), &info)) {
    // A redirected standard stream is read as it comes all the same.
    if (std::find(standard_.begin(), standard_.end(), handle) != standard_.end()) {
      facts.kind = FileKind::Other;
      return facts;
    }
    facts.error = LastError();
    return facts;
  }
  // Volume and file index name the file itself, whatever name or case or
  // hard link opened it.
  facts.identity = {info.dwVolumeSerialNumber,
                    (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  facts.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                                                                       : FileKind::Regular;
  facts.length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return facts;
}

int WindowsFileSystem::SetLength(FileHandle handle, std::uint64_t length) {
  if (!MovePointer(ToHandle(handle), length) || !SetEndOfFile(ToHandle(handle))) {
    return LastError();
  }
  return 0;
}

int WindowsFileSystem::Close(FileHandle handle) {
  std::erase(standard_, handle);
  return CloseHandle(ToHandle(handle)) ? 0 : LastError();
}

LookUpResult WindowsFileSystem::LookUp(const std::string& path) {
  if (HoldsNul(path)) return {};  // no name on disk holds a NUL
  if (DeviceNameOf(path) != DeviceName::None) return {FileKind::Other, 0};
  const std::wstring wide = FileApiPath(path);
  const Looked looked = LookAt(wide);
  if (looked.error != 0) {
    if (MeansNothingThere(looked.error)) return {};
    return {FileKind::Missing, ErrorNumberForSystemError(looked.error)};
  }
  if ((looked.attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return {KindFrom(looked.attributes), 0};
  }
  return LookThroughLink(wide, looked.attributes);
}

ListResult WindowsFileSystem::ListFolder(const std::string& folder,
                                         std::vector<std::string>& names) {
  names.clear();
  if (HoldsNul(folder)) return {true, 0};
  const DWORD error = ReadListing(FileApiPath(ListingPattern(folder)), names);
  if (error == 0) return {};
  if (MeansNothingThere(error)) return {true, 0};
  return {false, ErrorNumberForSystemError(error)};
}

int WindowsFileSystem::Remove(const std::string& path) {
  if (HoldsNul(path)) return err::kBadFileName;
  return DeleteFileW(FileApiPath(path).c_str()) ? 0 : LastError();
}

bool WindowsFileSystem::IsFolderSeparator(char c) const noexcept {
  return kk::IsFolderSeparator(c);
}

std::size_t WindowsFileSystem::RootLength(std::string_view path) const noexcept {
  return RootLengthOf(path);
}

}  // namespace kk
