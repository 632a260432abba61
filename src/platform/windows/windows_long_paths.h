#pragma once
// The form of a path in which the file API takes it past MAX_PATH. Pure: it
// builds and is tested everywhere; the system's side makes the full path.

#include <cstddef>
#include <string>
#include <string_view>

namespace kk {

// The longest path the file API takes in its plain form: MAX_PATH less its
// closing NUL, in UTF-16 units.
inline constexpr std::size_t kLongestPlainPath = 259;

// `fullPath`, a full path as the system makes one of a name, in its extended
// form when it is longer than kLongestPlainPath: every "/" made "\" (the
// extended form takes no "/"), then "\\?\" before a drive path, and
// "\\?\UNC\" in place of the leading "\\" of a share. A path no longer than
// kLongestPlainPath, one that is extended or a device path ("\\.\")
// already, and one that is not full (relative, "\X", "D:X") come back
// unchanged.
std::u16string ExtendedLengthPath(std::u16string_view fullPath);

}  // namespace kk
