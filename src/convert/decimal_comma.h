#pragma once
// Numbers written with a decimal comma, as spreadsheets in German settings
// export them.

#include <string>
#include <string_view>

namespace kk {

// `text` with every comma made a point, so that the one number rule reads
// "4512291,449" as 4512291.449; the copy is made in `buffer` only when the
// text holds a comma.
std::string_view WithDecimalPoints(std::string_view text, std::string& buffer);

// True when a comma stands between two digits ("291,449"): a number that
// the number rule, which ends a number at a comma, would cut.
bool HasCommaBetweenDigits(std::string_view text) noexcept;

}  // namespace kk
