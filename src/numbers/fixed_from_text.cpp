#include "numbers/fixed_from_text.h"

#include "numbers/own_digits.h"
#include "numbers/parse_number.h"

namespace kk {

// Most fields are written with their own digits; any other takes the value.
char* WriteFixedFromText(char* out, std::string_view text, NumberPattern pattern) noexcept {
  if (char* const end = WriteOwnDigits(out, text, pattern)) return end;
  return WriteFixed(out, ParseNumber(text), pattern);
}

}  // namespace kk
