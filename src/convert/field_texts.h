#pragma once
// The four texts a reader takes out of one input line: what the conversion
// turns into a record line.

#include <string_view>

namespace kk {

// The point number as it goes into the record (blanks at both ends already
// removed) and the three number fields' texts, read by the one number rule.
// An empty height text is a height of 0. The texts point into the line or
// into the reader that made them, and live until its next line.
struct FieldTexts {
  std::string_view pointNumber;
  std::string_view easting;
  std::string_view northing;
  std::string_view height;
};

}  // namespace kk
