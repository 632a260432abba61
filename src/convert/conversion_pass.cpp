#include "convert/conversion_pass.h"

#include <string>

#include "convert/point_record.h"
#include "convert/record_format.h"

namespace kk {
namespace {

// The points-only test and the progress reports of a batch pass.
class BatchLines {
 public:
  BatchLines(const ConversionJob& job, TextFiles& files, PassProgress* progress)
      : job_(job), files_(files), progress_(progress) {}

  // Whether `line` is converted; `converted` counts the lines converted
  // before it. A report counts the line as done.
  bool Take(std::string_view line, std::uint64_t converted) {
    const bool take = !job_.pointsOnly || HasCoordinateDigit(line, job_.layout);
    if (!take) ++linesWithoutCoordinates_;
    if (progress_ != nullptr && ++linesSeen_ % kProgressInterval == 0) {
      progress_->Report({converted + (take ? 1 : 0), linesWithoutCoordinates_},
                        files_.BytesRead(kInputFileNumber), files_.InputLength(kInputFileNumber));
    }
    return take;
  }

  std::uint64_t LinesWithoutCoordinates() const noexcept { return linesWithoutCoordinates_; }

 private:
  const ConversionJob& job_;
  TextFiles& files_;
  PassProgress* progress_;
  std::uint64_t linesSeen_ = 0;
  std::uint64_t linesWithoutCoordinates_ = 0;
};

}  // namespace

PassCounts RunConversionPass(const ConversionJob& job, TextFiles& files, PassProgress* progress) {
  files.OpenFile(job.inputFileName, kInputFileNumber, FileMode::ForInput);
  const FileMode outputMode =
      job.writeMode == WriteMode::Overwrite ? FileMode::ForOutput : FileMode::ForAppend;
  files.OpenFile(job.outputFileName, kOutputFileNumber, outputMode);

  // One line and one record line for the whole pass, so that a long input
  // runs in constant memory.
  std::string line;
  std::string recordLine;
  BatchLines batchLines(job, files, progress);
  BatchLines* const batch = job.pointsOnly || progress != nullptr ? &batchLines : nullptr;
  std::uint64_t converted = 0;
  while (!files.AtEnd(kInputFileNumber)) {
    files.ReadLineInto(kInputFileNumber, line);
    if (batch == nullptr || batch->Take(line, converted)) {
      FormatPointLineInto(recordLine, line, job.layout, job.outputFormat);
      files.PutLine(kOutputFileNumber, recordLine);
      ++converted;
    }
    if (job.everySecondLine && !files.AtEnd(kInputFileNumber))
      files.ReadLineInto(kInputFileNumber, line);
  }
  files.CloseAll();
  return {converted, batchLines.LinesWithoutCoordinates()};
}

}  // namespace kk
