#pragma once
// The file layer's error numbers for the system error codes (GetLastError)
// of a failed file call. Pure: it builds and is tested everywhere.

#include <cstdint>

namespace kk {

// The system error codes the file layer itself looks at, with the values the
// system reports.
namespace win_error {
inline constexpr std::uint32_t kFileNotFound = 2;
inline constexpr std::uint32_t kPathNotFound = 3;
inline constexpr std::uint32_t kAccessDenied = 5;
inline constexpr std::uint32_t kNoMoreFiles = 18;
inline constexpr std::uint32_t kSharingViolation = 32;
inline constexpr std::uint32_t kHandleEof = 38;
inline constexpr std::uint32_t kFileExists = 80;
inline constexpr std::uint32_t kBrokenPipe = 109;
inline constexpr std::uint32_t kDiskFull = 112;
inline constexpr std::uint32_t kInvalidName = 123;
inline constexpr std::uint32_t kAlreadyExists = 183;
inline constexpr std::uint32_t kDirectoryName = 267;         // a folder part is no folder
inline constexpr std::uint32_t kCantResolveFilename = 1921;  // links lead round in a loop
}  // namespace win_error

// The error number for `systemError`; 75 (path/file access error) for every
// code the table does not name.
int ErrorNumberForSystemError(std::uint32_t systemError) noexcept;

}  // namespace kk
