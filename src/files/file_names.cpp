#include "files/file_names.h"

#include <cstdint>
#include <optional>

#include "base/cp437.h"

namespace kk {
namespace {

std::uint8_t Byte(char c) noexcept { return static_cast<std::uint8_t>(c); }

// The case of letters in names ignores what answer keys ignore, and also
// æ against Æ.
std::uint8_t FoldCase(std::uint8_t code) noexcept {
  return code == 0x91 ? std::uint8_t{0x92} : UpperCaseCode(code);
}

bool SameLetter(char a, char b) noexcept { return FoldCase(Byte(a)) == FoldCase(Byte(b)); }

// Glob matching; on a mismatch the last "*" takes one more character.
bool MatchFrom(std::string_view mask, std::string_view name) noexcept {
  std::size_t m = 0, n = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || SameLetter(mask[m], name[n]))) {
      ++m, ++n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string Cp437WithStandIn(std::string_view diskName, char standIn) {
  std::string out;
  out.reserve(diskName.size());
  std::size_t at = 0;
  while (at < diskName.size()) {
    const auto cp = DecodeUtf8(diskName, at);
    if (cp && *cp < 0x80) {
      out.push_back(static_cast<char>(*cp));
      continue;
    }
    // Only the upper half is taken from the glyph table: the symbols of the
    // control codes would turn into bytes no typed name can hold.
    const auto code = cp ? Cp437FromUnicode(*cp) : std::nullopt;
    out.push_back(code && *code >= 0x80 ? static_cast<char>(*code) : standIn);
  }
  return out;
}

}  // namespace

std::string DiskNameFromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    if (Byte(c) < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437Glyph(Byte(c)));
    }
  }
  return out;
}

std::string Cp437FromDiskName(std::string_view diskName) {
  return Cp437WithStandIn(diskName, kNameStandIn);
}

std::string ComparableName(std::string_view diskName) { return Cp437WithStandIn(diskName, '\0'); }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!SameLetter(a[k], b[k])) return false;
  }
  return true;
}

std::string CaseFoldedName(std::string_view cp437) {
  std::string folded(cp437);
  for (char& c : folded) c = static_cast<char>(FoldCase(Byte(c)));
  return folded;
}

bool MatchesMask(std::string_view mask, std::string_view name) noexcept {
  if (MatchFrom(mask, name)) return true;
  // "NAME.*" stands for NAME with any extension or none.
  const bool anyExtension = mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*";
  return anyExtension && name.find('.') == std::string_view::npos &&
         MatchFrom(mask.substr(0, mask.size() - 2), name);
}

bool HasWildcard(std::string_view text) noexcept {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace kk
