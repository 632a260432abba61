#pragma once
// The UTF-16 text of the Windows API beside the program's own texts: UTF-8
// names on disk, and code page 437 character codes of typed keys. Pure: no
// call to the system, so it builds and is tested everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kk {

// Typed for a character that code page 437 lacks: "¿".
inline constexpr std::uint8_t kKeyStandIn = 0xA8;

// The UTF-16 form of a UTF-8 text; an invalid UTF-8 byte becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);

// The UTF-8 form of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

// Joins the UTF-16 units of key events, which bring a character beyond
// U+FFFF in two halves, into code points.
class Utf16Joiner {
 public:
  // The code point that `unit` completes; nullopt while a first half waits.
  // A half without its partner gives U+FFFD.
  std::optional<char32_t> Feed(char16_t unit) noexcept;

 private:
  char16_t high_ = 0;  // a first half that waits for its second
};

// The code page 437 code a typed character stands for: ASCII as it is, every
// other character by the code whose glyph it is, kKeyStandIn when none is.
std::uint8_t Cp437KeyCode(char32_t codePoint) noexcept;

}  // namespace kk
