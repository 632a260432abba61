#include "platform/windows/windows_paths.h"

#include <array>

namespace kk {
namespace {

bool IsAsciiLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char AsciiUpper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (AsciiUpper(a[k]) != AsciiUpper(b[k])) return false;
  }
  return true;
}

bool HasDriveLetter(std::string_view path) noexcept {
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// The part of a name that decides whether it is a device: up to its first
// dot or colon, without the blanks at its end.
std::string_view DeviceStem(std::string_view name) noexcept {
  name = name.substr(0, name.find_first_of(".:"));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// The digits COM and LPT ports are numbered with: 1-9, and the superscript
// one, two and three (in UTF-8) that the system also takes.
bool IsPortDigit(std::string_view digit) noexcept {
  if (digit.size() == 1) return digit[0] >= '1' && digit[0] <= '9';
  return digit == "\u00B9" || digit == "\u00B2" || digit == "\u00B3";
}

bool IsPortName(std::string_view stem) noexcept {
  if (stem.size() < 4) return false;
  const std::string_view prefix = stem.substr(0, 3);
  return (SameIgnoringAsciiCase(prefix, "COM") || SameIgnoringAsciiCase(prefix, "LPT")) &&
         IsPortDigit(stem.substr(3));
}

constexpr std::array<std::string_view, 5> kOtherDevices = {"CON", "PRN", "AUX", "CONIN$",
                                                           "CONOUT$"};

}  // namespace

bool IsFolderSeparator(char c) noexcept { return c == '\\' || c == '/'; }

std::size_t RootLengthOf(std::string_view path) noexcept {
  if (HasDriveLetter(path)) return path.size() > 2 && IsFolderSeparator(path[2]) ? 3 : 2;
  if (path.empty() || !IsFolderSeparator(path[0])) return 0;
  if (path.size() < 2 || !IsFolderSeparator(path[1])) return 1;
  // A network share: two separators, the server, the share, each with the
  // separator behind it where there is one.
  std::size_t at = 2;
  for (int part = 0; part < 2 && at < path.size(); ++part) {
    while (at < path.size() && !IsFolderSeparator(path[at])) ++at;
    if (at < path.size()) ++at;
  }
  return at;
}

std::size_t NameStartOf(std::string_view path) noexcept {
  const std::size_t root = RootLengthOf(path);
  std::size_t start = path.size();
  while (start > root && !IsFolderSeparator(path[start - 1])) --start;
  return start;
}

std::string ListingPattern(std::string_view folder) {
  std::string pattern(folder);
  // "D:" lists the working folder of drive D, "D:\" its top folder.
  if (!pattern.empty() && !IsFolderSeparator(pattern.back()) && pattern.back() != ':') {
    pattern.push_back('\\');
  }
  pattern.push_back('*');
  return pattern;
}

DeviceName DeviceNameOf(std::string_view path) noexcept {
  const std::string_view stem = DeviceStem(path.substr(NameStartOf(path)));
  if (SameIgnoringAsciiCase(stem, "NUL")) return DeviceName::Null;
  if (IsPortName(stem)) return DeviceName::Other;
  for (std::string_view device : kOtherDevices) {
    if (SameIgnoringAsciiCase(stem, device)) return DeviceName::Other;
  }
  return DeviceName::None;
}

}  // namespace kk
