#pragma once
// The number rule without the shortcut for short decimals: every text takes
// the general digit walk. ParseNumber gives bit for bit the same results and
// takes this walk for every text the short form does not read.

#include <string_view>

namespace kk {

double ParseNumberGeneral(std::string_view text) noexcept;

}  // namespace kk
