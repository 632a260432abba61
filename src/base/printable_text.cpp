#include "base/printable_text.h"

#include <cstddef>
#include <cstdint>

namespace kk {
namespace {

// What a UTF-8 lead byte promises: the length of its character, the bits
// of the code point it carries and the least code point of that length
// (below it the form is overlong). Length 0: the byte starts no character.
struct Utf8Lead {
  std::size_t length = 0;
  std::uint32_t bits = 0;
  std::uint32_t least = 0;
};

Utf8Lead LeadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, byte & 0x1Fu, 0x80};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, byte & 0x0Fu, 0x800};
  if (byte >= 0xF0 && byte <= 0xF4) return {4, byte & 0x07u, 0x10000};
  return {};
}

// The length of the well-formed UTF-8 character `text` starts with, or 0;
// `codePoint` receives its code point.
std::size_t DecodeOne(std::string_view text, std::uint32_t& codePoint) {
  const Utf8Lead lead = LeadOf(static_cast<std::uint8_t>(text[0]));
  if (lead.length == 0 || text.size() < lead.length) return 0;
  codePoint = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lead.least || codePoint > 0x10FFFF || surrogate) return 0;
  return lead.length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto byte = static_cast<std::uint8_t>(text[0]);
    if (byte < 0x80) {
      out += byte >= 0x20 && byte != 0x7F ? static_cast<char>(byte) : '?';
      text.remove_prefix(1);
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = DecodeOne(text, codePoint);
    if (length == 0 || codePoint < 0xA0) {
      out += '?';
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    out += text.substr(0, length);
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace kk
