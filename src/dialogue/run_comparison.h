#pragma once
// The visual check after a conversion: the old and the new file line against
// line, twelve pairs to a page.

#include <string>

#include "dialogue/console_services.h"

namespace kk {

// The offer of the comparison and the paging through both files.
void RunComparison(ConsoleServices& console, const std::string& inputFileName,
                   const std::string& outputFileName);

}  // namespace kk
