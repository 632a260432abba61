/*
 * Parses typed text, then rounds and range-checks it before narrowing.
 */
#include "convert/column_number.h"

#include <cmath>

#include "numbers/parse_number.h"

namespace kk {

std::int16_t ColumnFromEntry(std::string_view typed, std::int16_t previous) noexcept {
  const double rounded = std::nearbyint(ParseNumber(typed));
  // Negated so that NaN also keeps `previous`; casting an out-of-range double would be undefined.
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return previous;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace kk
