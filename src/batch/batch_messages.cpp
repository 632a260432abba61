#include "batch/batch_messages.h"

#include <array>
#include <cstdint>

#include "base/printable_text.h"
#include "base/runtime_stop.h"

namespace kk {
namespace {

struct Meaning {
  int number;
  std::string_view text;
};

constexpr std::array<Meaning, 20> kMeanings = {{
    {err::kIllegalFunctionCall, "unzulässiger Funktionsaufruf"},
    {err::kOutOfMemory, "kein Speicher mehr"},
    {err::kStringTooLong, "Zeichenkette zu lang"},
    {err::kInternalError, "interner Fehler"},
    {err::kBadFileNumber, "falsche Dateinummer"},
    {err::kFileNotFound, "Datei nicht gefunden"},
    {err::kBadFileMode, "falscher Dateimodus"},
    {err::kFileAlreadyOpen, "Datei schon geöffnet"},
    {err::kDeviceIoError, "Ein-/Ausgabefehler des Geräts"},
    {kFileAlreadyExists, "Datei schon vorhanden"},
    {err::kDiskFull, "Datenträger voll"},
    {err::kInputPastEnd, "Lesen über das Ende hinaus"},
    {err::kBadFileName, "falscher Dateiname"},
    {err::kTooManyFiles, "zu viele Dateien"},
    {err::kDeviceUnavailable, "Gerät nicht verfügbar"},
    {err::kPermissionDenied, "Zugriff verweigert"},
    {err::kDiskNotReady, "Laufwerk nicht bereit"},
    {err::kDiskMediaError, "Datenträgerfehler"},
    {err::kPathFileAccessError, "Pfad-/Dateizugriffsfehler"},
    {err::kPathNotFound, "Pfad nicht gefunden"},
}};

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string Arrow(std::string_view input, std::string_view output) {
  return PrintableText(input) + " → " + PrintableText(output);
}

}  // namespace

std::string_view ErrorMeaning(int errorNumber) noexcept {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.number == errorNumber) return meaning.text;
  }
  return "unbekannter Fehler";
}

std::string SuccessLine(std::string_view input, std::string_view output, const PassCounts& counts,
                        bool pointsOnly) {
  std::string line = Arrow(input, output) + ": " + Counted(counts.points, "Punkt", "Punkte");
  if (pointsOnly) {
    line += ", " + Counted(counts.linesWithoutCoordinates, "Zeile", "Zeilen") +
            " ohne Koordinaten übergangen";
  }
  return line + "\n";
}

std::string FailureLine(std::string_view input, int errorNumber) {
  return PrintableText(input) + ": Fehler " + std::to_string(errorNumber) + " (" +
         std::string(ErrorMeaning(errorNumber)) + ")\n";
}

std::string ExistingOutputLine(std::string_view input, std::string_view output) {
  return Arrow(input, output) + ": Fehler " + std::to_string(kFileAlreadyExists) + " (" +
         std::string(ErrorMeaning(kFileAlreadyExists)) +
         "; --overwrite ersetzt sie, --append hängt an)\n";
}

std::string PartialFailureLine(std::string_view input, std::string_view output, int errorNumber,
                               std::uint64_t points, bool appended) {
  return Arrow(input, output) + ": Fehler " + std::to_string(errorNumber) + " (" +
         std::string(ErrorMeaning(errorNumber)) + "); " + PrintableText(output) +
         " unvollständig: " + Counted(points, "Punkt", "Punkte") + (appended ? " angehängt" : "") +
         "\n";
}

std::string InterruptedLine(std::string_view input, std::string_view output, std::uint64_t points,
                            bool appended) {
  if (output.empty()) return PrintableText(input) + ": unterbrochen\n";
  if (appended) {
    return Arrow(input, output) + ": unterbrochen, " + Counted(points, "Punkt", "Punkte") +
           " angehängt\n";
  }
  return Arrow(input, output) + ": unterbrochen nach " + Counted(points, "Punkt", "Punkten") + "\n";
}

std::string WrittenBeforeLine(std::string_view input, std::string_view output,
                              std::string_view earlierInput) {
  return Arrow(input, output) + ": Fehler " + std::to_string(kFileAlreadyExists) + " (" +
         std::string(ErrorMeaning(kFileAlreadyExists)) + "; eben aus " +
         PrintableText(earlierInput) + " geschrieben, --append hängt an)\n";
}

}  // namespace kk
