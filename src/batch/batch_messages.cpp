#include "batch/batch_messages.h"

#include <cstdint>

#include "base/printable_text.h"

namespace kk {
namespace {

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return Fill(count == 1 ? one : many, {std::to_string(count)});
}

}  // namespace

std::string SuccessLine(const Messages& texts, std::string_view input, std::string_view output,
                        const PassCounts& counts, bool pointsOnly) {
  std::string line =
      Fill(texts.converted, {PrintableText(input), PrintableText(output),
                             Counted(counts.points, texts.onePoint, texts.manyPoints)});
  if (pointsOnly) {
    line += ", " + Counted(counts.linesWithoutCoordinates, texts.skippedOne, texts.skippedMany);
  }
  return line + "\n";
}

std::string FailureLine(const Messages& texts, std::string_view input, int errorNumber) {
  return Fill(texts.failed, {PrintableText(input), std::to_string(errorNumber),
                             ErrorMeaning(texts, errorNumber)}) +
         "\n";
}

std::string ExistingOutputLine(const Messages& texts, std::string_view input,
                               std::string_view output) {
  return Fill(texts.outputExists,
              {PrintableText(input), PrintableText(output), std::to_string(kFileAlreadyExists),
               ErrorMeaning(texts, kFileAlreadyExists)}) +
         "\n";
}

std::string WrittenBeforeLine(const Messages& texts, std::string_view input,
                              std::string_view output, std::string_view earlierInput) {
  return Fill(texts.writtenBefore,
              {PrintableText(input), PrintableText(output), std::to_string(kFileAlreadyExists),
               ErrorMeaning(texts, kFileAlreadyExists), PrintableText(earlierInput)}) +
         "\n";
}

std::string PartialFailureLine(const Messages& texts, std::string_view input,
                               std::string_view output, int errorNumber, std::uint64_t points,
                               bool appended) {
  std::string held = Counted(points, texts.onePoint, texts.manyPoints);
  if (appended) held = Fill(texts.pointsAppended, {held});
  return Fill(texts.failed, {PrintableText(input) + " → " + PrintableText(output),
                             std::to_string(errorNumber), ErrorMeaning(texts, errorNumber)}) +
         Fill(texts.incomplete, {PrintableText(output), held}) + "\n";
}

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

}  // namespace kk
