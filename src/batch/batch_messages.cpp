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

std::string UnnameableStartFileLine(std::string_view name) {
  std::string failure = FailureLine(name, err::kBadFileName);
  failure.pop_back();  // the reason comes before the line end
  return "koordkonv: " + failure +
         ": der Dialog kann diesen Namen nicht zeigen, der Stapelbetrieb nimmt ihn "
         "(koordkonv --help) / the dialogue cannot show this name, batch mode takes it\n";
}

std::string StartFolderLine(std::string_view name, int errorNumber) {
  return "koordkonv: " + FailureLine(name, errorNumber);
}

std::string NoControlSequencesLine() {
  return "koordkonv: diese Konsole kann den Bildschirm des Programms nicht zeigen: Windows 10 "
         "1809 oder neuer, in den Eigenschaften des Fensters ohne „Legacykonsole verwenden“; "
         "der Stapelbetrieb geht auch hier (koordkonv --help) / this console cannot show the "
         "program's screen: Windows 10 1809 or later, with \"Use legacy console\" unticked in "
         "the window's Properties; batch mode works here too (koordkonv --help)\n";
}

std::string PressAKeyLine() { return "Weiter mit einer Taste …"; }

}  // namespace kk
