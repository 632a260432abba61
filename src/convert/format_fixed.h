#pragma once
// The fixed-point formatter of the record formats.

#include <string>
#include <string_view>

namespace kk {

// A pattern of `integers` "#", ".", `decimals` "#" (integers >= 2,
// decimals >= 1, integers + decimals <= 18).
struct NumberPattern {
  int integers;
  int decimals;
  constexpr int Width() const noexcept { return integers + 1 + decimals; }
};

inline constexpr NumberPattern kKorCoordinatePattern{11, 3};  // "###########.###"
inline constexpr NumberPattern kKorHeightPattern{7, 3};       // "#######.###"
inline constexpr NumberPattern kAscValuePattern{7, 4};        // "#######.####"

// `value` rounded to the pattern's decimals and right-aligned in its width;
// a value that does not fit gets a leading "%" and a longer text.
std::string FormatFixed(double value, NumberPattern pattern);

// Appends the same text to `out` (the allocation-free form for the pass).
void AppendFixed(std::string& out, double value, NumberPattern pattern);

}  // namespace kk
