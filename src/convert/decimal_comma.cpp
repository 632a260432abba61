/*
 * Replaces commas by points for the number rule, and detects commas that look like decimal marks.
 */
#include "convert/decimal_comma.h"

#include <algorithm>

namespace kk {
namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view WithDecimalPoints(std::string_view text, std::string& buffer) {
  // Without a comma the result views the caller's text, otherwise `buffer`; whichever it is must
  // outlive the result.
  if (text.find(',') == std::string_view::npos) return text;
  buffer.assign(text);
  std::replace(buffer.begin(), buffer.end(), ',', '.');
  return buffer;
}

bool HasCommaBetweenDigits(std::string_view text) noexcept {
  for (std::size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', at + 1)) {
    if (at > 0 && at + 1 < text.size() && IsDigit(text[at - 1]) && IsDigit(text[at + 1])) {
      return true;
    }
  }
  return false;
}

}  // namespace kk
