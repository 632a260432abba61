#pragma once
// The fixed-point formatter working on the spelled-out 18-digit string, as
// the rounding rule reads. AppendFixed gives the same text by integer
// arithmetic; this form exists so that the two can be compared.

#include <string>

#include "numbers/format_fixed.h"

namespace kk {

void AppendFixedGeneral(std::string& out, double value, NumberPattern pattern);

}  // namespace kk
