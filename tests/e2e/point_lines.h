#pragma once
// Point files of any length for the runs that convert many lines: each line
// has its number in columns 1-8, the easting in 9-21, the northing in 22-34
// and the height in 35-45 (the layout of kPointLayoutKeys).

#include <cstdio>
#include <string>

namespace kk::e2e {

inline constexpr const char* kPointLayoutKeys = "1\r8\r9\r21\r22\r34\r35\r45\r";
inline constexpr std::size_t kPointKorLineBytes = 58;  // 56 columns and CR LF

// `count` points numbered from `first`.
inline std::string PointLines(int count, int first = 1) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 46);
  char line[64];
  for (int i = first; i < first + count; ++i) {
    std::snprintf(line, sizeof line, "%8d  4512345.678  5412345.67      123.4\r\n", i);
    text += line;
  }
  return text;
}

}  // namespace kk::e2e
