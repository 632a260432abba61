#include "keys/key_decoder.h"

#include "base/cp437.h"

namespace kk {
namespace {

// Bytes as a terminal sends them; Esc, Backspace and CR are also the codes
// of their keys.
constexpr std::uint8_t kEsc = kEscCode;
constexpr std::uint8_t kBackspace = kBackspaceCode;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kCarriageReturn = kEnterCode;
constexpr std::uint8_t kLineFeed = 10;
constexpr Key kNoCharacter{0, false};
// No key sends a longer escape sequence; held bytes stop growing there.
constexpr std::size_t kLongestSequence = 16;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool IsCsiParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsSequenceFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// starts none (a stray continuation, an overlong lead, beyond U+10FFFF).
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `byte` may follow `lead` as the second byte: this rules out
// overlong forms, surrogates and code points beyond U+10FFFF.
bool IsValidSecond(std::uint8_t lead, std::uint8_t byte) {
  switch (lead) {
    case 0xE0:
      return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
      return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
      return byte >= 0x80 && byte <= 0x8F;
    default:
      return IsContinuation(byte);
  }
}

}  // namespace

void KeyDecoder::Feed(std::uint8_t byte) {
  if (held_.empty()) {
    FeedFirst(byte);
  } else if (static_cast<std::uint8_t>(held_[0]) == kEsc) {
    FeedEscape(byte);
  } else {
    FeedUtf8(byte);
  }
}

void KeyDecoder::TimeOut() {
  if (held_ == "\x1b") {
    Emit(Key{kEsc, false});
  } else if (held_ == "\x1b[" || held_ == "\x1bO") {
    // Esc typed before a '[' or an 'O': both keys as typed.
    Emit(Key{kEsc, false});
    Emit(Key{static_cast<std::uint8_t>(held_[1]), false});
  } else if (!held_.empty()) {
    // A sequence cut short, or an incomplete UTF-8 character.
    Emit(kNoCharacter);
  }
  held_.clear();
}

bool KeyDecoder::AwaitingMore() const noexcept { return !held_.empty(); }

std::optional<Key> KeyDecoder::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::FeedFirst(std::uint8_t byte) {
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = byte == kCarriageReturn;
  if (byte == kEsc || Utf8Length(byte) > 0) {
    held_.push_back(static_cast<char>(byte));
  } else if (byte == kDelete || byte == kBackspace) {
    Emit(Key{kBackspace, false});
  } else if (byte == kLineFeed) {
    // A line feed ends a piped line, unless it is the second half of CR LF.
    if (!afterCarriageReturn) Emit(Key{kCarriageReturn, false});
  } else if (byte < 0x80) {
    Emit(Key{byte, false});
  } else {
    Emit(kNoCharacter);  // a byte that cannot start a UTF-8 character
  }
}

void KeyDecoder::FeedEscape(std::uint8_t byte) {
  if (held_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      held_.push_back(static_cast<char>(byte));
      return;
    }
    // Esc followed by a byte that starts no sequence: the Esc key, then that
    // byte on its own.
    held_.clear();
    Emit(Key{kEsc, false});
    FeedFirst(byte);
    return;
  }
  if (held_ == "\x1b[" && byte == '[') {
    // The Linux console sends F1-F5 as ESC [ [ and one letter.
    held_.push_back(static_cast<char>(byte));
    return;
  }
  if (held_ == "\x1b[[") {
    held_.clear();
    Emit(kNoCharacter);
    return;
  }
  if (IsSequenceFinal(byte)) {
    // Left arrow is ESC [ D or ESC O D, with or without modifier parameters.
    Emit(byte == 'D' ? kLeftArrowKey : kNoCharacter);
    held_.clear();
    return;
  }
  if (IsCsiParameterOrIntermediate(byte)) {
    // Parameters beyond any real key's are consumed but not kept.
    if (held_.size() < kLongestSequence) held_.push_back(static_cast<char>(byte));
    return;
  }
  // The sequence is broken off: it counts as one key without a character, and
  // the byte that broke it is decoded on its own.
  held_.clear();
  Emit(kNoCharacter);
  FeedFirst(byte);
}

void KeyDecoder::FeedUtf8(std::uint8_t byte) {
  const auto lead = static_cast<std::uint8_t>(held_[0]);
  const bool fits = held_.size() == 1 ? IsValidSecond(lead, byte) : IsContinuation(byte);
  if (!fits) {
    held_.clear();
    Emit(kNoCharacter);
    FeedFirst(byte);
    return;
  }
  held_.push_back(static_cast<char>(byte));
  if (held_.size() < Utf8Length(lead)) return;
  std::size_t at = 0;
  const std::optional<char32_t> codePoint = DecodeUtf8(held_, at);  // valid by the checks above
  const std::optional<std::uint8_t> code = codePoint ? Cp437FromUnicode(*codePoint) : std::nullopt;
  Emit(Key{code.value_or(lackingCode_), false});
  held_.clear();
}

}  // namespace kk
