#pragma once
// The fixed form as its rounding rule reads: the 18-digit string spelled
// out and rounded digit by digit, for comparison with the formatter's
// integer arithmetic.

#include <string>

#include "numbers/format_fixed.h"

namespace kk::test {

// Appends the text AppendFixed is to give.
void AppendFixedGeneral(std::string& out, double value, NumberPattern pattern);

}  // namespace kk::test
