#pragma once
// The state of one run and the types the conversion works on.

#include <cstdint>
#include <string>

namespace kk {

// The numbers a run opens its two files under, in the pass, the preview and
// the comparison alike.
inline constexpr std::int16_t kInputFileNumber = 1;
inline constexpr std::int16_t kOutputFileNumber = 2;

enum class OutputFormat { KOR, ASC };

// Overwrite replaces the output file's content (also when it does not exist
// yet); Append adds the new records after the existing content.
enum class WriteMode { Overwrite, Append };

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

// One converted point: the trimmed point number text and three coordinates.
struct PointRecord {
  std::string pointNumber;
  double easting = 0;
  double northing = 0;
  double height = 0;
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
};

}  // namespace kk
