#include "numbers/parse_number.h"

#include "numbers/parse_number_general.h"
#include "numbers/short_decimal.h"

namespace kk {

// Most fields are short decimals, read in one scan; any other text takes the
// general walk (number_bench times both).
double ParseNumber(std::string_view text) noexcept {
  ShortDecimal number;
  if (ScanShortDecimal(text, number)) return ShortDecimalValue(number);
  return ParseNumberGeneral(text);
}

}  // namespace kk
