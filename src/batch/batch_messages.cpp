/*
 * Builds the messages of a batch run by filling the wordings held in Messages, so the order and
 * choice of values lie here and the language lies there. Every file name passes through
 * PrintableText before it enters a line, which keeps control characters in a name away from the
 * terminal. A message ends with one line end, and functions that extend a finished message first
 * take that line end off. The warnings return an empty string when there is nothing to warn of, so
 * a caller can tell silence from a message.
 */
#include "batch/batch_messages.h"

#include <cstdint>

#include "base/printable_text.h"
#include "base/runtime_stop.h"
#include "batch/column_inference.h"

namespace kk {
namespace {

// Only a count of exactly 1 takes the singular wording; 0 takes the plural one.
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return Fill(count == 1 ? one : many, {std::to_string(count)});
}

// A lone byte from 0x80 up is no complete UTF-8 character, so it shows as '?', as a control
// character does; a digit comes through unchanged.
std::string Printable(char c) { return PrintableText(std::string_view(&c, 1)); }

// Words the detail that ReaderStopLine joins to the general meaning of the error. The unit
// character is read only for the two unit faults; the other two need just the column.
std::string ReaderFaultText(const Messages& texts, const ReaderStop& stop) {
  const std::string column = std::to_string(stop.Column());
  switch (stop.Fault()) {
    case ReaderFault::WordCutShort:
      return Fill(texts.wordCutShort, {column});
    case ReaderFault::NotADigit:
      return Fill(texts.notSignAndDigits, {column});
    case ReaderFault::UnitInFeet:
      // Unit '7' is worded as ten-thousandths of a foot, and any other unit reported under this
      // fault as thousandths.
      return Fill(texts.unitInFeet,
                  {column, Printable(stop.Unit()),
                   stop.Unit() == '7' ? texts.tenThousandthFoot : texts.thousandthFoot});
    case ReaderFault::UnknownUnit:
      return Fill(texts.unknownUnit, {column, Printable(stop.Unit())});
  }
  return {};
}

}  // namespace

std::string SuccessLine(const Messages& texts, std::string_view input, std::string_view output,
                        const PassCounts& counts, bool pointsOnly) {
  // The line end waits until the return because the count of skipped lines may still join the same
  // line.
  std::string line =
      Fill(texts.converted, {PrintableText(input), PrintableText(output),
                             Counted(counts.points, texts.onePoint, texts.manyPoints)});
  if (pointsOnly) {
    line += ", " + Counted(counts.linesWithoutCoordinates, texts.skippedOne, texts.skippedMany);
  }
  return line + "\n";
}

// For a failure known only by its number: the line gives the general meaning, with no cause and no
// line number.
std::string FailureLine(const Messages& texts, std::string_view input, int errorNumber) {
  return Fill(texts.failed, {PrintableText(input), std::to_string(errorNumber),
                             ErrorMeaning(texts, errorNumber)}) +
         "\n";
}

namespace {

// An empty result means that there is no cause to name, and FailureLine then leaves the meaning as
// it is. The switch has no default, so a compiler that checks enum switches can point out a cause
// added without a wording.
std::string_view CauseText(const Messages& texts, FailureCause cause) {
  switch (cause) {
    case FailureCause::None:
      break;
    case FailureCause::Folder:
      return texts.causeFolder;
    case FailureCause::NoMatch:
      return texts.causeNoMatch;
    case FailureCause::SameFile:
      return texts.causeSameFile;
    case FailureCause::Unreadable:
      return texts.causeUnreadable;
    case FailureCause::FolderClosed:
      return texts.causeFolderClosed;
    case FailureCause::Unwritable:
      return texts.causeUnwritable;
    case FailureCause::NoReader:
      return texts.causeNoReader;
    case FailureCause::InUse:
      return texts.causeInUse;
  }
  return {};
}

}  // namespace

// Builds the message from the inside out: the cause joins the meaning, the meaning goes into the
// failure text, and that whole text goes into the wording with the line number.
std::string FailureLine(const Messages& texts, std::string_view input, const Failure& failure) {
  std::string meaning(ErrorMeaning(texts, failure.error));
  if (const std::string_view cause = CauseText(texts, failure.cause); !cause.empty()) {
    meaning = Fill(texts.meaningAndCause, {meaning, cause});
  }
  std::string line =
      Fill(texts.failed, {PrintableText(input), std::to_string(failure.error), meaning});
  if (failure.line != 0) line = Fill(texts.onLine, {line, std::to_string(failure.line)});
  return line + "\n";
}

std::string ClosingLine(const Messages& texts, std::uint64_t converted, std::uint64_t points,
                        std::uint64_t failed) {
  return Fill(texts.closing,
              {std::to_string(converted), std::to_string(points), std::to_string(failed)}) +
         "\n";
}

// The error number is fixed here rather than passed in, so this refusal reads like a failure with
// that number.
std::string ExistingOutputLine(const Messages& texts, std::string_view input,
                               std::string_view output) {
  return Fill(texts.outputExists,
              {PrintableText(input), PrintableText(output), std::to_string(kFileAlreadyExists),
               ErrorMeaning(texts, kFileAlreadyExists)}) +
         "\n";
}

// Differs from ExistingOutputLine in its wording and in naming, as the last value, the input that
// the output was written from earlier.
std::string WrittenBeforeLine(const Messages& texts, std::string_view input,
                              std::string_view output, std::string_view earlierInput) {
  return Fill(texts.writtenBefore,
              {PrintableText(input), PrintableText(output), std::to_string(kFileAlreadyExists),
               ErrorMeaning(texts, kFileAlreadyExists), PrintableText(earlierInput)}) +
         "\n";
}

// Takes a finished message and adds what the output file still holds. The old line end must go
// first, or the addition would start a line of its own; the test for an empty line comes before
// back(), which needs at least one character.
std::string WithOutputLeft(const Messages& texts, std::string line, std::string_view output,
                           std::uint64_t points, bool appended) {
  std::string held = Counted(points, texts.onePoint, texts.manyPoints);
  if (appended) held = Fill(texts.pointsAppended, {held});
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line + Fill(texts.incomplete, {PrintableText(output), held}) + "\n";
}

// Chooses among three wordings. An empty output name means that only the input is named, and
// points and appended are then ignored; otherwise appended decides how the point count is worded.
std::string InterruptedLine(const Messages& texts, std::string_view input, std::string_view output,
                            std::uint64_t points, bool appended) {
  if (output.empty()) return Fill(texts.interrupted, {PrintableText(input)}) + "\n";
  if (appended) {
    return Fill(texts.interruptedAppending,
                {PrintableText(input), PrintableText(output),
                 Fill(texts.pointsAppended, {Counted(points, texts.onePoint, texts.manyPoints)})}) +
           "\n";
  }
  return Fill(texts.interruptedAfter,
              {PrintableText(input), PrintableText(output),
               Counted(points, texts.afterOnePoint, texts.afterManyPoints)}) +
         "\n";
}

// Follows the same nesting as FailureLine, but cause and line number are put in without a test, so
// the stop must already carry its line number when it arrives here.
std::string ReaderStopLine(const Messages& texts, std::string_view input, const ReaderStop& stop) {
  const std::string meaning = Fill(texts.meaningAndCause, {ErrorMeaning(texts, stop.ErrorNumber()),
                                                           ReaderFaultText(texts, stop)});
  const std::string line =
      Fill(texts.failed, {PrintableText(input), std::to_string(stop.ErrorNumber()), meaning});
  return Fill(texts.onLine, {line, std::to_string(stop.LineNumber())}) + "\n";
}

std::string ColumnsFoundLine(const Messages& texts, std::string_view input,
                             const FieldLayout& layout) {
  return Fill(texts.columnsFound, {PrintableText(input), ColumnsText(layout)}) + "\n";
}

// Also tells how many lines the search for columns covers, taken from kInferenceLines so that the
// message follows a change of that limit.
std::string NoColumnsLine(const Messages& texts, std::string_view input) {
  return Fill(texts.noColumns,
              {PrintableText(input), std::to_string(err::kNoColumnLayout),
               ErrorMeaning(texts, err::kNoColumnLayout), std::to_string(kInferenceLines)}) +
         "\n";
}

std::string NoColumnsInStreamLine(const Messages& texts, std::string_view input) {
  return Fill(texts.noColumnsInStream, {PrintableText(input), std::to_string(err::kNoColumnLayout),
                                        ErrorMeaning(texts, err::kNoColumnLayout)}) +
         "\n";
}

std::string ZeroPointsWarning(const Messages& texts, std::string_view input,
                              const PassCounts& counts) {
  // Warns only when more than half of the points are counted in zeroPointsWithText. Doubling that
  // count avoids the rounding of a division: of 9 points, 4 give 8 <= 9 and no warning, while 5
  // give 10 and warn.
  if (counts.points == 0 || counts.zeroPointsWithText * 2 <= counts.points) return {};
  return Fill(texts.zeroPointsWarning,
              {PrintableText(input), std::to_string(counts.zeroPointsWithText),
               std::to_string(counts.points)}) +
         "\n";
}

std::string NulBytesWarning(const Messages& texts, std::string_view input,
                            const PassCounts& counts) {
  if (counts.linesWithNul == 0) return {};
  return Fill(texts.nulBytesWarning,
              {PrintableText(input),
               Counted(counts.linesWithNul, texts.oneLineHas, texts.manyLinesHave)}) +
         "\n";
}

// Besides the count it names the first such line, which gives the reader a place to look in the
// input.
std::string DecimalCommaWarning(const Messages& texts, std::string_view input,
                                const PassCounts& counts) {
  if (counts.linesWithDecimalCommas == 0) return {};
  return Fill(texts.decimalCommaWarning,
              {PrintableText(input),
               Counted(counts.linesWithDecimalCommas, texts.oneLineHas, texts.manyLinesHave),
               std::to_string(counts.firstLineWithDecimalComma)}) +
         "\n";
}

// An empty suggestion gets a sentence of its own, so unlike the warnings this always returns a
// line.
std::string SuggestionLine(const Messages& texts, std::string_view suggestion) {
  if (suggestion.empty()) return std::string(texts.noSuggestion) + "\n";
  return Fill(texts.suggestion, {suggestion}) + "\n";
}

std::string UnnameableStartFileLine(const Messages& texts, std::string_view name) {
  // Relies on FailureLine ending in exactly one line end, which is the character removed next.
  std::string failure = FailureLine(texts, name, err::kBadFileName);
  failure.pop_back();  // the reason comes before the line end
  return "koordkonv: " + failure + ": " + std::string(texts.startFileUnnameable) + "\n";
}

// FailureLine already supplies the line end, so none is added here.
std::string StartFolderLine(const Messages& texts, std::string_view name, int errorNumber) {
  return "koordkonv: " + FailureLine(texts, name, errorNumber);
}

}  // namespace kk
