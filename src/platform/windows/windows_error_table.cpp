#include "platform/windows/windows_error_table.h"

#include <array>
#include <utility>

#include "base/runtime_stop.h"

namespace kk {
namespace {

// clang-format off
constexpr std::array<std::pair<std::uint32_t, int>, 60> kErrorNumbers = {{
    {1,    err::kPathFileAccessError},  // invalid function
    {2,    err::kFileNotFound},
    {3,    err::kPathNotFound},
    {4,    err::kTooManyFiles},         // too many open files
    {5,    err::kPathFileAccessError},  // access denied
    {6,    err::kInternalError},        // invalid handle
    {8,    err::kOutOfMemory},          // not enough memory
    {11,   err::kInternalError},        // bad format
    {12,   err::kInternalError},        // invalid access code
    {13,   err::kInternalError},        // invalid data
    {14,   err::kOutOfMemory},          // out of memory
    {15,   err::kDeviceUnavailable},    // invalid drive
    {16,   err::kPathFileAccessError},  // the current folder
    {19,   err::kPermissionDenied},     // write-protected medium
    {20,   err::kDeviceUnavailable},    // unknown unit
    {21,   err::kDiskNotReady},         // drive not ready
    {22,   err::kInternalError},        // command not recognised
    {23,   err::kDiskMediaError},       // data error (CRC)
    {24,   err::kInternalError},        // bad request length
    {25,   err::kDiskMediaError},       // seek error
    {26,   err::kDiskMediaError},       // not a disk the system knows
    {27,   err::kDiskMediaError},       // sector not found
    {29,   err::kDiskMediaError},       // write fault
    {30,   err::kDiskMediaError},       // read fault
    {31,   err::kDeviceIoError},        // general failure
    {32,   err::kPermissionDenied},     // sharing violation
    {33,   err::kPermissionDenied},     // lock violation
    {34,   err::kDiskMediaError},       // wrong disk in the drive
    {39,   err::kDiskFull},             // handle disk full
    {51,   err::kDeviceUnavailable},    // remote computer not listening
    {53,   err::kPathNotFound},         // network path not found
    {55,   err::kDeviceUnavailable},    // network device gone
    {59,   err::kDeviceIoError},        // unexpected network error
    {64,   err::kDeviceIoError},        // network name no longer there
    {67,   err::kPathNotFound},         // network name not found
    {87,   err::kInternalError},        // invalid parameter
    {88,   err::kDiskMediaError},       // network write fault
    {108,  err::kPermissionDenied},     // drive locked
    {111,  err::kBadFileName},          // name too long for the buffer
    {112,  err::kDiskFull},
    {123,  err::kBadFileName},          // invalid name syntax
    {131,  err::kInternalError},        // negative seek
    {148,  err::kPermissionDenied},     // path busy
    {161,  err::kPathNotFound},         // bad path name
    {170,  err::kPermissionDenied},     // resource in use
    {206,  err::kBadFileName},          // name or extension too long
    {223,  err::kDiskFull},             // file too large for the file system
    {267,  err::kPathNotFound},         // a folder of the path is no folder
    {998,  err::kInternalError},        // invalid access to memory
    {1110, err::kDiskNotReady},         // medium changed
    {1112, err::kDiskNotReady},         // no medium in the drive
    {1117, err::kDeviceIoError},        // device I/O error
    {1127, err::kDiskMediaError},       // disk operation failed
    {1167, err::kDeviceUnavailable},    // device not connected
    {1295, err::kDiskFull},             // disk quota exceeded
    {1392, err::kDiskMediaError},       // file corrupt
    {1393, err::kDiskMediaError},       // disk corrupt
    {1450, err::kOutOfMemory},          // no system resources
    {1617, err::kDeviceUnavailable},    // device removed
    {1785, err::kDiskMediaError},       // unrecognised medium
}};
// clang-format on

}  // namespace

int ErrorNumberForSystemError(std::uint32_t systemError) noexcept {
  for (const auto& [code, number] : kErrorNumbers) {
    if (code == systemError) return number;
  }
  return err::kPathFileAccessError;
}

}  // namespace kk
