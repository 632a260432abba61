/*
 * Lets WriteFixed fill a stack buffer of kMaxFixedLength characters and appends as many as it
 * returns; FormatFixed starts from an empty string.
 */
#include "support/fixed_text.h"

#include <array>

namespace kk::test {

void AppendFixed(std::string& out, double value, NumberPattern pattern) {
  std::array<char, kMaxFixedLength> text;
  out.append(text.data(), WriteFixed(text.data(), value, pattern));
}

std::string FormatFixed(double value, NumberPattern pattern) {
  std::string text;
  AppendFixed(text, value, pattern);
  return text;
}

}  // namespace kk::test
