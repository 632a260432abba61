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

}  // namespace kk
