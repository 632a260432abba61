#include "convert/conversion_pass.h"

#include <array>
#include <string>
#include <string_view>

#include "convert/decimal_comma.h"
#include "convert/line_reader.h"
#include "convert/point_record.h"
#include "convert/reader_stop.h"
#include "convert/record_format.h"

namespace kk {
namespace {

// A field that reads as 0 (no digit but 0) while it holds something other
// than blanks, zeros, signs and decimal marks.
bool IsTextWithoutNumber(std::string_view field) noexcept {
  bool text = false;
  for (const char c : field) {
    if (c >= '1' && c <= '9') return false;
    text = text || (c != ' ' && c != '0' && c != '.' && c != ',' && c != '+' && c != '-');
  }
  return text;
}

// Every reader takes its texts' commas from the line (it adds signs and
// points only), so a line without one, the common line, is passed over with
// one search in place of three.
bool HasNumberWithDecimalComma(std::string_view line, const FieldTexts& texts) noexcept {
  if (line.find(',') == std::string_view::npos) return false;
  return HasCommaBetweenDigits(texts.easting) || HasCommaBetweenDigits(texts.northing) ||
         HasCommaBetweenDigits(texts.height);
}

// The points-only test, the lines that name no point, the commas that look
// like decimal marks, and the progress reports of a batch pass.
class BatchLines {
 public:
  BatchLines(const ConversionJob& job, TextFiles& files, PassProgress* progress)
      : job_(job), files_(files), progress_(progress) {}

  // Whether the line `line`, numbered `lineNumber`, with the texts `texts` is
  // converted; `point` is false for a line that names no point, and
  // `converted` counts the lines converted before it. A report counts the
  // line as done.
  bool Take(std::string_view line, const FieldTexts& texts, bool point, std::uint64_t lineNumber,
            std::uint64_t converted) {
    const bool take = point && (!job_.pointsOnly || HasCoordinateDigit(texts));
    if (!take) ++counts_.linesWithoutCoordinates;
    if (line.find('\0') != std::string_view::npos) ++counts_.linesWithNul;
    if (take && IsTextWithoutNumber(texts.easting) && IsTextWithoutNumber(texts.northing)) {
      ++counts_.zeroPointsWithText;
    }
    if (take && !job_.reading.decimalComma && HasNumberWithDecimalComma(line, texts)) {
      if (counts_.linesWithDecimalCommas++ == 0) counts_.firstLineWithDecimalComma = lineNumber;
    }
    if (progress_ != nullptr && ++linesSeen_ % kProgressInterval == 0) {
      PassCounts sofar = counts_;
      sofar.points = converted + (take ? 1 : 0);
      progress_->Report(sofar, files_.BytesRead(kInputFileNumber),
                        files_.InputLength(kInputFileNumber));
    }
    return take;
  }

  // What was counted, with `points` record lines written.
  PassCounts Counts(std::uint64_t points) const noexcept {
    PassCounts counts = counts_;
    counts.points = points;
    return counts;
  }

 private:
  const ConversionJob& job_;
  TextFiles& files_;
  PassProgress* progress_;
  std::uint64_t linesSeen_ = 0;
  PassCounts counts_;
};

// The reader's texts of a line; a line it cannot read stops the run with
// the line's number.
bool ReadFields(LineReader& reader, std::string_view line, std::uint64_t lineNumber,
                FieldTexts& texts) {
  try {
    return reader.Read(line, texts);
  } catch (ReaderStop& stop) {
    stop.SetLineNumber(lineNumber);
    throw;
  }
}

FileMode OutputModeFor(WriteMode mode) {
  switch (mode) {
    case WriteMode::Overwrite:
      return FileMode::ForOutput;
    case WriteMode::Append:
      return FileMode::ForAppend;
    case WriteMode::CreateNew:
      return FileMode::ForNew;
  }
  return FileMode::ForOutput;
}

}  // namespace

PassCounts RunConversionPass(const ConversionJob& job, TextFiles& files, PassProgress* progress) {
  PassTrack track;
  RunConversionPass(job, files, track, progress);
  return track.counts;
}

void RunConversionPass(const ConversionJob& job, TextFiles& files, PassTrack& track,
                       PassProgress* progress) {
  track = {};
  files.OpenFile(job.inputFileName, kInputFileNumber, FileMode::ForInput);
  files.OpenFile(job.outputFileName, kOutputFileNumber, OutputModeFor(job.writeMode));
  track.outputOpened = true;
  track.outputIdentity = files.Identity(kOutputFileNumber);

  // One spare line, the texts and one record line for the whole pass, so
  // that a long input runs in constant memory; the record line is written
  // where the write request takes it from.
  std::string spare;
  std::array<char, kRecordLineRoom> record;
  LineReader reader(job.layout, job.reading);
  FieldTexts texts;
  BatchLines batchLines(job, files, progress);
  const bool counted =
      job.pointsOnly || progress != nullptr || job.reading.format == LineFormat::Gsi;
  BatchLines* const batch = counted ? &batchLines : nullptr;
  std::uint64_t lineNumber = 0;
  std::uint64_t& converted = track.counts.points;
  while (!files.AtEnd(kInputFileNumber)) {
    const std::string_view line = files.ReadLineInto(kInputFileNumber, spare);
    ++lineNumber;
    const bool point = ReadFields(reader, line, lineNumber, texts);
    if (batch != nullptr ? batch->Take(line, texts, point, lineNumber, converted) : point) {
      const char* const end = WriteRecordLine(record.data(), texts, job.outputFormat);
      files.PutWholeLine(kOutputFileNumber,
                         {record.data(), static_cast<std::size_t>(end - record.data())});
      ++converted;
    }
    if (job.everySecondLine && !files.AtEnd(kInputFileNumber)) {
      static_cast<void>(files.ReadLineInto(kInputFileNumber, spare));
      ++lineNumber;
    }
  }
  files.CloseAll();
  track.counts = batchLines.Counts(converted);
}

}  // namespace kk
