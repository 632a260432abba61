#include "convert/conversion_pass.h"

#include <string>

#include "convert/record_format.h"

namespace kk {
namespace {

constexpr std::int16_t kInputFile = 1;
constexpr std::int16_t kOutputFile = 2;

}  // namespace

void RunConversionPass(const ConversionJob& job, TextFiles& files) {
  files.OpenFile(job.inputFileName, kInputFile, FileMode::ForInput);
  const FileMode outputMode =
      job.writeMode == WriteMode::Overwrite ? FileMode::ForOutput : FileMode::ForAppend;
  files.OpenFile(job.outputFileName, kOutputFile, outputMode);

  // One line and one record line for the whole pass, so that a long input
  // runs in constant memory.
  std::string line;
  std::string recordLine;
  while (!files.AtEnd(kInputFile)) {
    files.ReadLineInto(kInputFile, line);
    FormatPointLineInto(recordLine, line, job.layout, job.outputFormat);
    files.PutText(kOutputFile, recordLine);
    files.PutLineEnd(kOutputFile);
    if (job.skipFlag && !files.AtEnd(kInputFile)) files.ReadLineInto(kInputFile, line);
  }
  files.CloseAll();
}

}  // namespace kk
