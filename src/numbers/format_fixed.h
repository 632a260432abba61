#pragma once
// The fixed-point formatter of the record formats.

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

// The longest text of any value in any pattern: an overflowing fixed form
// or an exponential form, with its "%".
inline constexpr int kMaxFixedLength = 32;

// Writes `value` rounded to the pattern's decimals and right-aligned in its
// width to `out`, which has room for kMaxFixedLength bytes, and returns the
// end of the text; a value that does not fit gets a leading "%" and a longer
// text. The bytes between that end and out + kMaxFixedLength may be
// overwritten.
char* WriteFixed(char* out, double value, NumberPattern pattern) noexcept;

}  // namespace kk
