#pragma once
// The conversion of the whole input file into the output file.

#include <cstdint>

#include "convert/conversion_job.h"
#include "files/text_files.h"

namespace kk {

// What a pass has done so far.
struct PassCounts {
  std::uint64_t points = 0;                   // record lines written
  std::uint64_t linesWithoutCoordinates = 0;  // lines a points-only pass left out
  // Converted lines whose number fields hold a comma between digits, while
  // the comma is no decimal mark, and the number of the first of them.
  std::uint64_t linesWithDecimalCommas = 0;
  std::uint64_t firstLineWithDecimalComma = 0;
  // Points whose easting and northing both hold text and no number other
  // than 0: columns that are likely shifted.
  std::uint64_t zeroPointsWithText = 0;
  std::uint64_t linesWithNul = 0;  // lines read that hold a NUL byte: likely no text file
  friend bool operator==(const PassCounts&, const PassCounts&) = default;
};

// Told now and then how far a pass has come; it must not touch the files.
class PassProgress {
 public:
  virtual ~PassProgress() = default;
  // `bytesRead` of the input's `inputLength` bytes are behind the reader.
  virtual void Report(const PassCounts& counts, std::uint64_t bytesRead,
                      std::uint64_t inputLength) = 0;
};

// What a pass has done so far, kept up to date while it runs, so that after
// a stop it tells what the output holds.
struct PassTrack {
  bool outputOpened = false;    // the output is open: made, emptied or appended to
  FileIdentity outputIdentity;  // which file that is
  PassCounts counts;            // the records in it so far (points); the rest at the end
};

// How many input lines go by between two reports.
inline constexpr std::uint64_t kProgressInterval = 4096;

// Reads the input line by line and writes one record line per converted
// line: every line by the job's reading, but a line that names no point (a
// GSI block without coordinates) and, for a points-only job, a line without
// a digit in its easting and northing are left out and counted. Every
// failure raises a RuntimeStop; a line the reader refuses raises a
// ReaderStop with the line's number. All files are closed on return.
// `progress`, when given, hears of every kProgressInterval-th input line.
PassCounts RunConversionPass(const ConversionJob& job, TextFiles& files,
                             PassProgress* progress = nullptr);
// The same, with `track` kept up to date as the output is opened and each
// record is written.
void RunConversionPass(const ConversionJob& job, TextFiles& files, PassTrack& track,
                       PassProgress* progress = nullptr);

}  // namespace kk
