/*
 * Checks how ErrorNumberForSystemError turns Windows error codes into the run's own error numbers.
 * Each ErrorCase pairs a system code with the number expected for it, and one parameterised test
 * converts the code and compares. Two groups of rows feed that test: codes the table names, and
 * codes it does not, which must all end as the general access error. The rows are plain numbers
 * and no file is opened here, so a new mapping needs just a new row.
 */
#include "platform/windows/windows_error_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/runtime_stop.h"

namespace kk {
namespace {

struct ErrorCase {
  // Ends the generated test's name, as in "Codes/SystemErrorNumbers.MapToTheFileLayersNumber/Crc",
  // so it must be unique within its group and hold no spaces or punctuation.
  const char* name;
  // Unsigned and 32 bits wide like a Windows DWORD, so that 0xFFFFFFFF can be a row too.
  std::uint32_t systemError;
  int errorNumber;
};

// Holds no state; it exists so that both groups of rows below can run the same test body.
class SystemErrorNumbers : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SystemErrorNumbers, MapToTheFileLayersNumber) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(ErrorNumberForSystemError(c.systemError), c.errorNumber);
}

// Several codes may share a number: 39, 112, 223 and 1295 all become kDiskFull. Codes that look
// alike may also part: 5 gives kPathFileAccessError, but 32 and 33, a file or range in use
// elsewhere, give kPermissionDenied.
INSTANTIATE_TEST_SUITE_P(
    Codes, SystemErrorNumbers,
    ::testing::Values(ErrorCase{"FileNotFound", 2, err::kFileNotFound},
                      ErrorCase{"PathNotFound", 3, err::kPathNotFound},
                      ErrorCase{"TooManyOpenFiles", 4, err::kTooManyFiles},
                      ErrorCase{"AccessDenied", 5, err::kPathFileAccessError},
                      ErrorCase{"InvalidHandle", 6, err::kInternalError},
                      ErrorCase{"NotEnoughMemory", 8, err::kOutOfMemory},
                      ErrorCase{"InvalidData", 13, err::kInternalError},
                      ErrorCase{"InvalidDrive", 15, err::kDeviceUnavailable},
                      ErrorCase{"CurrentFolder", 16, err::kPathFileAccessError},
                      ErrorCase{"WriteProtect", 19, err::kPermissionDenied},
                      ErrorCase{"NotReady", 21, err::kDiskNotReady},
                      ErrorCase{"Crc", 23, err::kDiskMediaError},
                      ErrorCase{"Seek", 25, err::kDiskMediaError},
                      ErrorCase{"SectorNotFound", 27, err::kDiskMediaError},
                      ErrorCase{"WriteFault", 29, err::kDiskMediaError},
                      ErrorCase{"ReadFault", 30, err::kDiskMediaError},
                      ErrorCase{"GenFailure", 31, err::kDeviceIoError},
                      ErrorCase{"SharingViolation", 32, err::kPermissionDenied},
                      ErrorCase{"LockViolation", 33, err::kPermissionDenied},
                      ErrorCase{"HandleDiskFull", 39, err::kDiskFull},
                      ErrorCase{"BadNetPath", 53, err::kPathNotFound},
                      ErrorCase{"InvalidParameter", 87, err::kInternalError},
                      ErrorCase{"DiskFull", 112, err::kDiskFull},
                      ErrorCase{"InvalidName", 123, err::kBadFileName},
                      ErrorCase{"FilenameExceedsRange", 206, err::kBadFileName},
                      ErrorCase{"FileTooLarge", 223, err::kDiskFull},
                      ErrorCase{"DirectoryNameInvalid", 267, err::kPathNotFound},
                      ErrorCase{"NoMediaInDrive", 1112, err::kDiskNotReady},
                      ErrorCase{"DeviceNotConnected", 1167, err::kDeviceUnavailable},
                      ErrorCase{"DiskQuotaExceeded", 1295, err::kDiskFull},
                      ErrorCase{"UnrecognizedMedia", 1785, err::kDiskMediaError}),
    [](const auto& info) { return std::string(info.param.name); });

// Every refusal the table does not name is an access error, never success
// and never "file not found".
INSTANTIATE_TEST_SUITE_P(
    Unnamed, SystemErrorNumbers,
    ::testing::Values(ErrorCase{"Success", 0, err::kPathFileAccessError},
                      ErrorCase{"FileExists", 80, err::kPathFileAccessError},
                      ErrorCase{"AlreadyExists", 183, err::kPathFileAccessError},
                      ErrorCase{"CantAccessFile", 1920, err::kPathFileAccessError},
                      ErrorCase{"Highest", 0xFFFF'FFFF, err::kPathFileAccessError}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kk
