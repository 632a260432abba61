#pragma once
// The point lines both pass benchmarks convert, the same in each:
// "  P1000001   4512345.678  5412345.670   123.456", the digits varying.

#include <cstdio>
#include <random>
#include <string_view>

class PointLines {
 public:
  // The next line with its CR LF; valid until the next call.
  std::string_view Next() {
    ++number_;
    const int length = std::snprintf(
        line_, sizeof line_, "  P%07ld   45%05ld.%03ld  54%05ld.%03ld  %4ld.%03ld\r\n",
        1000000 + number_ % 9000000, metres_(random_), millimetres_(random_), metres_(random_),
        millimetres_(random_), height_(random_) / 1000, height_(random_) % 1000);
    return {line_, static_cast<std::size_t>(length)};
  }

 private:
  std::mt19937 random_{20240611u};
  std::uniform_int_distribution<long> metres_{0, 99999};
  std::uniform_int_distribution<long> millimetres_{0, 999};
  std::uniform_int_distribution<long> height_{0, 999999};
  long number_ = 0;
  char line_[96];
};
