#pragma once
// File names between the program's code page 437 texts and the UTF-8 names
// on disk, and the rules by which a typed name or mask meets a stored name.

#include <string>
#include <string_view>

namespace kk {

// How a name given to the file layer is read: as a typed code page 437 name
// (found as FindTypedName finds it), or as the UTF-8 name of a file on disk,
// taken exactly as it is (a name that code page 437 cannot hold, from a
// command line or a listing).
enum class NameForm { Typed, OnDisk };

// Shown in a listed name for a character code page 437 lacks, or for a byte
// that is no valid UTF-8.
inline constexpr char kNameStandIn = static_cast<char>(0xA8);

// The UTF-8 name on disk for a code page 437 name; ASCII bytes stay as they are.
std::string DiskNameFromCp437(std::string_view cp437);

// A name on disk as code page 437, one byte per character.
std::string Cp437FromDiskName(std::string_view diskName);

// A name on disk as code page 437 for comparing with typed names and masks:
// a character that code page 437 lacks (or a byte that is no valid UTF-8)
// is a NUL, which no typed name holds, so that a typed "¿" matches only a
// stored one.
std::string ComparableName(std::string_view diskName);

// True when the names differ at most in the case of code page 437 letters.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) noexcept;

// The name with every letter in one case: two names differ at most in case
// (as SameNameIgnoringCase tells) exactly when these are equal.
std::string CaseFoldedName(std::string_view cp437);

// True when `name` matches `mask`: "*" stands for any run of characters, "?"
// for one, letters match in either case, and a trailing ".*" also matches a
// name without a dot.
bool MatchesMask(std::string_view mask, std::string_view name) noexcept;

bool HasWildcard(std::string_view text) noexcept;

}  // namespace kk
