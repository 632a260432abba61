#include "batch/batch_messages.h"

#include <cstdint>

#include "base/printable_text.h"
#include "base/runtime_stop.h"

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

namespace {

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
  }
  return {};
}

}  // namespace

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

std::string ExistingOutputLine(const Messages& texts, std::string_view input,
                               std::string_view output) {
  return Fill(texts.outputExists,
              {PrintableText(input), PrintableText(output), std::to_string(kFileAlreadyExists),
               ErrorMeaning(texts, kFileAlreadyExists)}) +
         "\n";
}

std::string UnnameableStartFileLine(const Messages& texts, std::string_view name) {
  std::string failure = FailureLine(texts, name, err::kBadFileName);
  failure.pop_back();  // the reason comes before the line end
  return "koordkonv: " + failure + ": " + std::string(texts.startFileUnnameable) + "\n";
}

std::string StartFolderLine(const Messages& texts, std::string_view name, int errorNumber) {
  return "koordkonv: " + FailureLine(texts, name, errorNumber);
}

}  // namespace kk
