#pragma once
// The formatter's text as a string, for tests.

#include <string>

#include "numbers/format_fixed.h"

namespace kk::test {

// What WriteFixed writes for `value`.
std::string FormatFixed(double value, NumberPattern pattern);

// Appends the same text to `out`.
void AppendFixed(std::string& out, double value, NumberPattern pattern);

}  // namespace kk::test
