#pragma once
// The keys of a whole input (the terminal, a pipe or a file): a byte order
// mark at its very start is no key; after a UTF-8 one the bytes are UTF-8 as
// ever, after a UTF-16 one (little or big endian) they are read as UTF-16 and
// go to the key decoder as UTF-8. Everything after the start is the key
// decoder's, whose escape timeout this passes on.

#include <cstdint>
#include <optional>
#include <string>

#include "keys/key.h"
#include "keys/key_decoder.h"

namespace kk {

class KeyInputDecoder {
 public:
  // `lackingCode` as for KeyDecoder.
  explicit KeyInputDecoder(std::uint8_t lackingCode = 0) : decoder_(lackingCode) {}

  // Feeds one byte as it arrived.
  void Feed(std::uint8_t byte);
  // As KeyDecoder::TimeOut; the first bytes of a byte order mark and half a
  // UTF-16 character wait for their rest, however late.
  void TimeOut() { decoder_.TimeOut(); }
  // The end of input: whatever is held is resolved, the first bytes of a
  // byte order mark as keys, half a UTF-16 character as a key without one.
  void EndOfInput();
  // As KeyDecoder::AwaitingMore.
  bool AwaitingMore() const noexcept { return decoder_.AwaitingMore(); }
  // The oldest decoded key, if any.
  std::optional<Key> TakeKey() { return decoder_.TakeKey(); }
  // As KeyDecoder::DropKeys; a byte order mark or a UTF-16 unit begun stays,
  // so that the bytes after it are still read in step.
  void DropKeys() noexcept { decoder_.DropKeys(); }

 private:
  enum class Encoding { Undecided, Utf8, Utf16LittleEndian, Utf16BigEndian };

  void FeedStart(std::uint8_t byte);  // a byte while a byte order mark may come
  void FeedUtf16(std::uint8_t byte);  // a byte of UTF-16 input
  void FeedCodePoint(char32_t codePoint);
  void ReleaseStart();  // the bytes held as a possible mark are keys after all

  KeyDecoder decoder_;
  Encoding encoding_ = Encoding::Undecided;
  std::string start_;           // the input's first bytes while they may be a byte order mark
  std::string unit_;            // the first byte of a UTF-16 unit
  char16_t highSurrogate_ = 0;  // the first half of a UTF-16 pair
};

}  // namespace kk
