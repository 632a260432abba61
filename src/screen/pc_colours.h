#pragma once
// The PC text colours by number, as SetColours takes them.

namespace kk::colour {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;

}  // namespace kk::colour
