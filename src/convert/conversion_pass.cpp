#include "convert/conversion_pass.h"

#include <string>

#include "convert/record_format.h"

namespace kk {

void RunConversionPass(const ConversionJob& job, TextFiles& files) {
  files.OpenFile(job.inputFileName, kInputFileNumber, FileMode::ForInput);
  const FileMode outputMode =
      job.writeMode == WriteMode::Overwrite ? FileMode::ForOutput : FileMode::ForAppend;
  files.OpenFile(job.outputFileName, kOutputFileNumber, outputMode);

  // One line and one record line for the whole pass, so that a long input
  // runs in constant memory.
  std::string line;
  std::string recordLine;
  while (!files.AtEnd(kInputFileNumber)) {
    files.ReadLineInto(kInputFileNumber, line);
    FormatPointLineInto(recordLine, line, job.layout, job.outputFormat);
    files.PutLine(kOutputFileNumber, recordLine);
    if (job.skipFlag && !files.AtEnd(kInputFileNumber)) files.ReadLineInto(kInputFileNumber, line);
  }
  files.CloseAll();
}

}  // namespace kk
