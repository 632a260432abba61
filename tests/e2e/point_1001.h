#pragma once
// The point the end-to-end runs convert most: its input line, the column
// layout typed for it (point number in columns 1-10, easting 11-23, northing
// 25-36, height 37-45), and the KOR record the conversion makes of it.

namespace kk::e2e {

inline constexpr const char* kPoint1001 = "1001      4512345.678   5412345.67  123.4\r\n";
inline constexpr const char* kLayoutKeys = "1\r10\r11\r23\r25\r36\r37\r45\r";
inline constexpr const char* kKor1001 =
    "        1001       4512345.678    5412345.670    123.400\r\n";

}  // namespace kk::e2e
