#pragma once
// A small generator seeded by a fuzz input, for the choices a target makes
// beside the bytes it feeds (chunk ends, split points, pauses): the same
// input always makes the same choices.

#include <cstddef>
#include <cstdint>

class Choices {
 public:
  // Next() is true about once in `oneIn` calls, which is a power of two.
  Choices(const std::uint8_t* data, std::size_t size, std::uint64_t oneIn) : mask_(oneIn - 1) {
    for (std::size_t at = 0; at < size; ++at) state_ = (state_ ^ data[at]) * 0x100000001B3u;
  }
  bool Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return (state_ & mask_) == 0;
  }

 private:
  std::uint64_t mask_;
  std::uint64_t state_ = 0xCBF29CE484222325u;
};
