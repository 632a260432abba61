#pragma once
// The one error that ends a run: an error number and the place in the program
// from which the failing operation was called.

#include <exception>

#include "base/source_location.h"

namespace kk {

class RuntimeStop : public std::exception {
 public:
  RuntimeStop(int errorNumber, int position) noexcept
      : errorNumber_(errorNumber), position_(position) {}

  int ErrorNumber() const noexcept { return errorNumber_; }
  // The source line of the call that failed; the same call site always gives
  // the same number in one build.
  int Position() const noexcept { return position_; }
  const char* what() const noexcept override { return "koordkonv run-time stop"; }

 private:
  int errorNumber_;
  int position_;
};

// Raises a RuntimeStop for the call site `where`.
[[noreturn]] inline void RaiseStop(int errorNumber,
                                   SourceLocation where = SourceLocation::current()) {
  throw RuntimeStop(errorNumber, where.line());
}

// Error numbers of the file layer, the screen and the conversion.
namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kStringTooLong = 15;
inline constexpr int kInternalError = 51;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
// Lines a reader refuses, and an input whose columns cannot be found.
inline constexpr int kUnreadableWord = 80;  // a GSI word cut short or not digits
inline constexpr int kUnitRefused = 81;     // a GSI coordinate in feet or an unknown unit
inline constexpr int kNoColumnLayout = 82;  // --columns auto found no layout
}  // namespace err

}  // namespace kk
