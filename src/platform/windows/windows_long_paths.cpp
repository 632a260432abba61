/*
 * Puts a full path longer than 259 units into the extended form and returns shorter, already
 * prefixed and relative paths as they came, so that a caller need not tell them apart.
 */
#include "platform/windows/windows_long_paths.h"

#include <algorithm>

namespace kk {
namespace {

bool IsSeparator(char16_t c) noexcept { return c == u'\\' || c == u'/'; }

bool IsAsciiLetter(char16_t c) noexcept {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDrivePath(std::u16string_view path) noexcept {
  return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == u':' && IsSeparator(path[2]);
}

// A third separator rules a share out, since no server name would follow the first two.
bool IsSharePath(std::u16string_view path) noexcept {
  return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

// "\\?\" (extended) and "\\.\" (device) paths go to the system as they are.
bool HasPrefix(std::u16string_view path) noexcept {
  return path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
         (path[2] == u'?' || path[2] == u'.') && IsSeparator(path[3]);
}

}  // namespace

std::u16string ExtendedLengthPath(std::u16string_view fullPath) {
  std::u16string path(fullPath);
  if (path.size() <= kLongestPlainPath || HasPrefix(path)) return path;
  if (!IsDrivePath(path) && !IsSharePath(path)) return path;
  std::replace(path.begin(), path.end(), u'/', u'\\');
  if (IsDrivePath(path)) return u"\\\\?\\" + path;
  // The two leading separators give way to the prefix: \\server\share\a becomes
  // \\?\UNC\server\share\a.
  return u"\\\\?\\UNC\\" + path.substr(2);
}

}  // namespace kk
