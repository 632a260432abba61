#pragma once
// Turns the bytes a terminal (or a pipe) sends into keys. A pure state
// machine: it is fed bytes and told when the escape timeout has passed, and
// does no I/O of its own. A byte order mark at the very start of the input
// is no key: after a UTF-8 one the bytes are UTF-8 as ever, after a UTF-16
// one (little or big endian) they are read as UTF-16.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "keys/key.h"

namespace kk {

// How long a lone Esc waits for the rest of an escape sequence.
inline constexpr int kEscapeTimeoutMs = 50;

class KeyDecoder {
 public:
  // `lackingCode` is the key of a well-formed character that code page 437
  // lacks: 0 (a key without a character), or the stand-in that the
  // platform's console types for such a character, so that piped keys match it.
  explicit KeyDecoder(std::uint8_t lackingCode = 0) : lackingCode_(lackingCode) {}

  // Feeds one byte as it arrived.
  void Feed(std::uint8_t byte);
  // No byte came within kEscapeTimeoutMs while AwaitingMore(): what is held
  // is resolved (a lone Esc becomes key 27).
  void TimeOut();
  // The end of input: whatever is held is resolved as by TimeOut, and so are
  // the first bytes of a byte order mark and half a UTF-16 character.
  void EndOfInput();
  // True while an escape sequence or a UTF-8 character is incomplete, so the
  // reader should wait at most kEscapeTimeoutMs for the next byte. Half a
  // byte order mark or a UTF-16 character waits for its rest, however late.
  bool AwaitingMore() const noexcept;
  // The oldest decoded key, if any.
  std::optional<Key> TakeKey();
  // Forgets every decoded key and the bytes of an incomplete one.
  void DropKeys() noexcept {
    keys_.clear();
    held_.clear();
  }

 private:
  enum class Encoding { Undecided, Utf8, Utf16LittleEndian, Utf16BigEndian };

  void FeedStart(std::uint8_t byte);   // a byte while a byte order mark may come
  void FeedUtf16(std::uint8_t byte);   // a byte of UTF-16 input
  void FeedByte(std::uint8_t byte);    // a byte of UTF-8 input
  void FeedFirst(std::uint8_t byte);   // a byte that starts a key
  void FeedEscape(std::uint8_t byte);  // a byte after Esc
  void FeedUtf8(std::uint8_t byte);    // a byte after a UTF-8 lead byte
  void Emit(Key key) { keys_.push_back(key); }
  std::uint8_t lackingCode_;
  Encoding encoding_ = Encoding::Undecided;
  std::string start_;           // the input's first bytes while they may be a byte order mark
  std::string unit_;            // the first byte of a UTF-16 unit
  char16_t highSurrogate_ = 0;  // the first half of a UTF-16 pair
  std::deque<Key> keys_;
  std::string held_;                  // bytes of an incomplete sequence
  bool afterCarriageReturn_ = false;  // the last key byte was a CR
};

}  // namespace kk
