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
  const bool drive = IsDrivePath(fullPath);
  const bool plain = fullPath.size() <= kLongestPlainPath || HasPrefix(fullPath) ||
                     (!drive && !IsSharePath(fullPath));
  // One string, reserved for its whole length and appended to, whichever
  // way: GCC's LTO takes a copy of a long string into the returned one for
  // an overflow of its short buffer.
  const std::u16string_view prefix = plain ? u"" : drive ? u"\\\\?\\" : u"\\\\?\\UNC\\";
  const std::u16string_view rest = plain || drive ? fullPath : fullPath.substr(2);
  std::u16string path;
  path.reserve(prefix.size() + rest.size());
  path.append(prefix);
  path.append(rest);
  if (!plain) std::replace(path.begin(), path.end(), u'/', u'\\');
  return path;
}

}  // namespace kk
