/*
 * Converts between UTF-8 and UTF-16 in both directions, joins surrogate halves that arrive one at
 * a time, and maps code points to key codes. Broken input turns into a replacement character, so
 * no conversion reports failure.
 */
#include "platform/windows/windows_text.h"

#include "base/cp437.h"

namespace kk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstBeyondBmp = 0x10000;

bool IsHighSurrogate(char32_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Each half carries ten bits: D83D and DE00 give 10000 + F400 + 200 = 1F600 (hex). Both must
// already be tested as surrogates, or the subtraction wraps.
char32_t JoinSurrogates(char32_t high, char32_t low) noexcept {
  return kFirstBeyondBmp + ((high - 0xD800) << 10) + (low - 0xDC00);
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < kFirstBeyondBmp) {
    out.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  const char32_t offset = codePoint - kFirstBeyondBmp;
  out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for valid text: one to three bytes make one unit, four bytes make two.
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) AppendUtf16(out, DecodeUtf8(utf8, at).value_or(kReplacement));
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    const char32_t unit = utf16[at];
    if (IsHighSurrogate(unit) && at + 1 < utf16.size() && IsLowSurrogate(utf16[at + 1])) {
      // The increment consumes the second half too, so the loop does not meet it again as
      // unpaired.
      AppendUtf8(out, JoinSurrogates(unit, utf16[++at]));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::optional<char32_t> Utf16Joiner::Feed(char16_t unit) noexcept {
  const char16_t waiting = high_;
  // Cleared before any return, so a waiting half is used at most once.
  high_ = 0;
  if (IsHighSurrogate(unit)) {
    // A first half after a first half: the earlier one lost its partner.
    high_ = unit;
    // The replacement stands for the earlier half; the new one still waits.
    if (waiting != 0) return kReplacement;
    return std::nullopt;
  }
  if (IsLowSurrogate(unit)) {
    return waiting != 0 ? JoinSurrogates(waiting, unit) : kReplacement;
  }
  // A first half that a whole character follows is dropped.
  return unit;
}

std::uint8_t Cp437KeyCode(char32_t codePoint) noexcept {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  return Cp437FromUnicode(codePoint).value_or(kKeyStandIn);
}

}  // namespace kk
