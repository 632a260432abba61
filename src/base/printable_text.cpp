#include "base/printable_text.h"

#include <optional>

#include "base/cp437.h"

namespace kk {
namespace {

// C0, DEL and C1: the codes that move the cursor or change the terminal.
bool IsControl(char32_t codePoint) noexcept {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> codePoint = DecodeUtf8(text, at);
    if (!codePoint || IsControl(*codePoint)) {
      out += '?';
    } else {
      out += text.substr(start, at - start);
    }
  }
  return out;
}

}  // namespace kk
