#pragma once
// Blocks of the GSI format that total stations and levels write: one block a
// line, a row of words of 16 characters (GSI-8) or 24 (GSI-16, the block
// begins with "*"), each word followed by one blank.

#include <string>
#include <string_view>

#include "base/source_location.h"
#include "convert/field_texts.h"

namespace kk {

// Reads the point of one block: the point name of word 11 (without its
// leading zeros) and the easting, northing and height of words 81, 82 and 83
// as the texts of their exact values ("+00515836" in metres to the
// millimetre is "515.836"). Every other word is passed over. The texts live
// until the next block.
class GsiBlockReader {
 public:
  // False when the block lacks the easting or the northing: it names no
  // point. A block without height has the height 0. Raises a ReaderStop for
  // a word cut short, a coordinate whose sign or data is not a sign and
  // digits, and a coordinate in feet or in a unit that is no length.
  bool Read(std::string_view block, FieldTexts& texts,
            SourceLocation where = SourceLocation::current());

 private:
  std::string values_[3];
};

// True when `line` is a block of one word or more, each with its shape: a
// two-digit word index, and for a coordinate a sign and digits (its unit is
// not judged here). What a GSI file is told apart by.
bool HasGsiShape(std::string_view line);

}  // namespace kk
