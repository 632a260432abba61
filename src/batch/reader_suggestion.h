#pragma once
// What the ruler suggests for a file: the reader options under which the
// program would convert it.

#include <span>
#include <string>

namespace kk {

// For a file whose first lines are `lines`: "--gsi" when every line that is
// not blank is a GSI block; "--separator C --fields P,R,H[,Z]" when the
// point lines share a separator (tab, ";", "|" or ","); "--columns ..." when
// their columns give a layout; "--separator blank --fields ..." when runs of
// blanks do. " --decimal-comma" follows where the number fields hold commas
// between digits. Empty when none fits.
std::string SuggestedReader(std::span<const std::string> lines);

}  // namespace kk
