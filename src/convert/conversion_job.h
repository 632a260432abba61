#pragma once
// The state of one run and the types the conversion works on.

#include <array>
#include <cstdint>
#include <string>

namespace kk {

// The numbers a run opens its two files under, in the pass, the preview and
// the comparison alike.
inline constexpr std::int16_t kInputFileNumber = 1;
inline constexpr std::int16_t kOutputFileNumber = 2;

enum class OutputFormat { KOR, ASC };

// Overwrite replaces the output file's content (also when it does not exist
// yet); Append adds the new records after the existing content; CreateNew
// makes the file, which was not there when that was decided, and refuses it
// with 58 if it is there by now.
enum class WriteMode { Overwrite, Append, CreateNew };

// One field's place in an input line: 1-based, inclusive, as typed.
struct ColumnRange {
  std::int16_t first = 0;
  std::int16_t last = 0;
  friend bool operator==(const ColumnRange&, const ColumnRange&) = default;
};

struct FieldLayout {
  ColumnRange pointNumber;
  ColumnRange easting;
  ColumnRange northing;
  ColumnRange height;
  friend bool operator==(const FieldLayout&, const FieldLayout&) = default;
};

// What separates the fields of a delimited line.
struct FieldSeparator {
  char character = ';';
  // Any run of blanks and tabs separates, and blanks before the first field
  // are no field; `character` is then not used.
  bool blankRuns = false;
  friend bool operator==(const FieldSeparator&, const FieldSeparator&) = default;
};

struct DelimitedLayout {
  FieldSeparator separator;
  // The 1-based numbers of the point number's, the easting's, the northing's
  // and the height's field; a height of 0 means none.
  std::array<std::uint16_t, 4> fields = {1, 2, 3, 0};
  friend bool operator==(const DelimitedLayout&, const DelimitedLayout&) = default;
};

// How a line becomes its fields: cut at the layout's columns (the
// dialogue's way), split at separators, or read as a GSI block.
enum class LineFormat { Columns, Delimited, Gsi };

struct LineReading {
  LineFormat format = LineFormat::Columns;
  DelimitedLayout delimited;  // for LineFormat::Delimited
  bool decimalComma = false;  // a comma in a number field is its decimal mark
  friend bool operator==(const LineReading&, const LineReading&) = default;
};

// Everything a run gathers; names are code page 437 bytes as typed.
struct ConversionJob {
  std::string inputFileName;
  std::string outputFileName;
  OutputFormat outputFormat = OutputFormat::KOR;
  WriteMode writeMode = WriteMode::Overwrite;
  bool everySecondLine = false;  // drop every second input line
  // Converts only lines with a digit in the easting or the northing field;
  // the dialogue never sets it.
  bool pointsOnly = false;
  FieldLayout layout;
  // The dialogue always cuts columns.
  LineReading reading;
};

}  // namespace kk
