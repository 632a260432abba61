#include "keys/key_input_decoder.h"

#include <string_view>

#include "base/cp437.h"

namespace kk {
namespace {

// The key of a UTF-16 unit that belongs to no character: sent to the key
// decoder as a byte that starts no UTF-8 character, which it takes as such.
constexpr std::uint8_t kNoCharacterByte = 0xFF;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void KeyInputDecoder::Feed(std::uint8_t byte) {
  switch (encoding_) {
    case Encoding::Undecided:
      FeedStart(byte);
      return;
    case Encoding::Utf8:
      decoder_.Feed(byte);
      return;
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian:
      FeedUtf16(byte);
      return;
  }
}

void KeyInputDecoder::EndOfInput() {
  if (encoding_ == Encoding::Undecided) ReleaseStart();
  if (!unit_.empty() || highSurrogate_ != 0) decoder_.Feed(kNoCharacterByte);
  unit_.clear();
  highSurrogate_ = 0;
  decoder_.EndOfInput();
}

void KeyInputDecoder::FeedStart(std::uint8_t byte) {
  // The marks an editor or a shell puts in front of a text; UTF-8's is
  // U+FEFF in UTF-8.
  struct ByteOrderMark {
    std::string_view bytes;
    Encoding encoding;
  };
  static constexpr ByteOrderMark kMarks[] = {{"\xEF\xBB\xBF", Encoding::Utf8},
                                             {"\xFF\xFE", Encoding::Utf16LittleEndian},
                                             {"\xFE\xFF", Encoding::Utf16BigEndian}};
  start_.push_back(static_cast<char>(byte));
  for (const ByteOrderMark& mark : kMarks) {
    if (!mark.bytes.starts_with(start_)) continue;
    if (start_.size() == mark.bytes.size()) {
      encoding_ = mark.encoding;
      start_.clear();
    }
    return;
  }
  ReleaseStart();
}

void KeyInputDecoder::ReleaseStart() {
  encoding_ = Encoding::Utf8;
  const std::string held = std::move(start_);
  start_.clear();
  for (char heldByte : held) decoder_.Feed(static_cast<std::uint8_t>(heldByte));
}

void KeyInputDecoder::FeedUtf16(std::uint8_t byte) {
  unit_.push_back(static_cast<char>(byte));
  if (unit_.size() < 2) return;
  const auto first = static_cast<std::uint8_t>(unit_[0]);
  unit_.clear();
  const char16_t unit = encoding_ == Encoding::Utf16LittleEndian
                            ? static_cast<char16_t>(first | (byte << 8))
                            : static_cast<char16_t>((first << 8) | byte);
  const char16_t high = highSurrogate_;
  highSurrogate_ = 0;
  if (IsLowSurrogate(unit) && high != 0) {
    FeedCodePoint(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
    return;
  }
  if (high != 0) decoder_.Feed(kNoCharacterByte);  // a first half without its second
  if (IsHighSurrogate(unit)) {
    highSurrogate_ = unit;
  } else if (IsLowSurrogate(unit)) {
    decoder_.Feed(kNoCharacterByte);  // a second half without its first
  } else {
    FeedCodePoint(unit);
  }
}

void KeyInputDecoder::FeedCodePoint(char32_t codePoint) {
  std::string utf8;
  AppendUtf8(utf8, codePoint);
  for (char utf8Byte : utf8) decoder_.Feed(static_cast<std::uint8_t>(utf8Byte));
}

}  // namespace kk
