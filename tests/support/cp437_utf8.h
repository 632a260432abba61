#pragma once
// A code page 437 text as the user sees it, for tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.h"

namespace kk::test {

// The text as UTF-8, each byte by its glyph.
inline std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) AppendUtf8(out, Cp437Glyph(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace kk::test
