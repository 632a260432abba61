#pragma once
// Texts written in the source in UTF-8, as they read, and held as the code
// page 437 bytes the screen and the files use: "für"_cp437 is the three
// bytes 66 81 72, converted at compile time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/cp437.h"

namespace kk {

// A UTF-8 text in code page 437: its bytes, and whether every character had
// a code.
template <std::size_t N>
struct Cp437Conversion {
  char bytes[N] = {};
  std::size_t length = 0;
  bool complete = true;

  constexpr std::string_view View() const noexcept { return {bytes, length}; }
};

// Converts `utf8`, of at most N bytes (no character takes more bytes in code
// page 437 than in UTF-8); a character without a code is left out and the
// conversion marked incomplete.
template <std::size_t N>
constexpr Cp437Conversion<N> ConvertToCp437(std::string_view utf8) noexcept {
  Cp437Conversion<N> out;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> codePoint = DecodeUtf8(utf8, at);
    const std::optional<std::uint8_t> code =
        codePoint ? Cp437FromUnicode(*codePoint) : std::nullopt;
    if (!code || out.length == N) {
      out.complete = false;
      continue;
    }
    out.bytes[out.length++] = static_cast<char>(*code);
  }
  return out;
}

// A string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char text[N] = {};

  consteval Utf8Literal(const char (&literal)[N]) noexcept {
    for (std::size_t at = 0; at < N; ++at) text[at] = literal[at];
  }
  constexpr std::string_view View() const noexcept { return {text, N - 1}; }
};

template <Utf8Literal literal>
inline constexpr auto kCp437Literal = [] {
  constexpr auto converted = ConvertToCp437<sizeof literal.text>(literal.View());
  static_assert(converted.complete, "every character of the text needs a code page 437 code");
  return converted;
}();

// The code page 437 bytes of a UTF-8 literal; a character that has no code
// page 437 code fails the build.
template <Utf8Literal literal>
constexpr std::string_view operator""_cp437() noexcept {
  return kCp437Literal<literal>.View();
}

}  // namespace kk
