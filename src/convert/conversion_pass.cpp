#include "convert/conversion_pass.h"

#include <string>

#include "convert/point_record.h"
#include "convert/record_format.h"

namespace kk {

PassCounts RunConversionPass(const ConversionJob& job, TextFiles& files, PassProgress* progress) {
  files.OpenFile(job.inputFileName, kInputFileNumber, FileMode::ForInput);
  const FileMode outputMode =
      job.writeMode == WriteMode::Overwrite ? FileMode::ForOutput : FileMode::ForAppend;
  files.OpenFile(job.outputFileName, kOutputFileNumber, outputMode);

  // One line and one record line for the whole pass, so that a long input
  // runs in constant memory.
  std::string line;
  std::string recordLine;
  PassCounts counts;
  std::uint64_t linesRead = 0;
  while (!files.AtEnd(kInputFileNumber)) {
    files.ReadLineInto(kInputFileNumber, line);
    if (job.pointsOnly && !HasCoordinateDigit(line, job.layout)) {
      ++counts.linesWithoutCoordinates;
    } else {
      FormatPointLineInto(recordLine, line, job.layout, job.outputFormat);
      files.PutLine(kOutputFileNumber, recordLine);
      ++counts.points;
    }
    if (job.skipFlag && !files.AtEnd(kInputFileNumber)) files.ReadLineInto(kInputFileNumber, line);
    if (progress != nullptr && ++linesRead % kProgressInterval == 0) {
      progress->Report(counts, files.BytesRead(kInputFileNumber),
                       files.InputLength(kInputFileNumber));
    }
  }
  files.CloseAll();
  return counts;
}

}  // namespace kk
