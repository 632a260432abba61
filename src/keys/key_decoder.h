#pragma once
// Turns the bytes a terminal (or a pipe) sends into keys. A pure state
// machine: it is fed bytes and told when the escape timeout has passed, and
// does no I/O of its own.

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
  // The end of input: whatever is held is resolved as by TimeOut.
  void EndOfInput() { TimeOut(); }
  // True while an escape sequence or a UTF-8 character is incomplete, so the
  // reader should wait at most kEscapeTimeoutMs for the next byte.
  bool AwaitingMore() const noexcept;
  // The oldest decoded key, if any.
  std::optional<Key> TakeKey();
  // Forgets every decoded key and the bytes of an incomplete one.
  void DropKeys() noexcept {
    keys_.clear();
    held_.clear();
  }

 private:
  void FeedFirst(std::uint8_t byte);   // a byte that starts a key
  void FeedEscape(std::uint8_t byte);  // a byte after Esc
  void FeedUtf8(std::uint8_t byte);    // a byte after a UTF-8 lead byte
  void Emit(Key key) { keys_.push_back(key); }
  std::uint8_t lackingCode_;
  std::deque<Key> keys_;
  std::string held_;                  // bytes of an incomplete sequence
  bool afterCarriageReturn_ = false;  // the last key byte was a CR
};

}  // namespace kk
