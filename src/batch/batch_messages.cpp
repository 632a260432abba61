#include "batch/batch_messages.h"

#include <array>
#include <cstdint>

#include "base/printable_text.h"
#include "base/runtime_stop.h"
#include "batch/column_inference.h"

namespace kk {
namespace {

struct Meaning {
  int number;
  std::string_view text;
};

constexpr std::array<Meaning, 23> kMeanings = {{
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
    {err::kUnreadableWord, "GSI-Wort nicht lesbar"},
    {err::kUnitRefused, "Einheit nicht umgerechnet"},
    {kNoColumnLayout, "keine Spalten gefunden"},
}};

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string ErrorText(int errorNumber) {
  return "Fehler " + std::to_string(errorNumber) + " (" + std::string(ErrorMeaning(errorNumber));
}

// What a unit character of a GSI word stands for, as far as it is a length.
std::string UnitName(char unit) {
  switch (unit) {
    case '1':
      return "1/1000 Fuß";
    case '7':
      return "1/10000 Fuß";
    default:
      return PrintableText(std::string_view(&unit, 1));
  }
}

std::string ReaderFaultText(const ReaderStop& stop) {
  const std::string column = std::to_string(stop.Column());
  const char unitCharacter = stop.Unit();
  const std::string unit = PrintableText(std::string_view(&unitCharacter, 1));
  switch (stop.Fault()) {
    case ReaderFault::WordCutShort:
      return "das Wort ab Spalte " + column + " ist abgeschnitten";
    case ReaderFault::NotADigit:
      return "die Koordinate ab Spalte " + column + " ist kein Vorzeichen mit Ziffern";
    case ReaderFault::UnitInFeet:
      return "die Koordinate ab Spalte " + column + " ist in Einheit " + unit + ", " +
             UnitName(stop.Unit()) +
             "; ob internationaler oder US-Fuß, sagt die Datei nicht: in Metern aufzeichnen";
    case ReaderFault::UnknownUnit:
      return "die Koordinate ab Spalte " + column + " hat die Einheit " + unit +
             ", weder Meter noch Fuß";
  }
  return {};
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
  return PrintableText(input) + ": " + ErrorText(errorNumber) + ")\n";
}

std::string ExistingOutputLine(std::string_view input, std::string_view output) {
  return Arrow(input, output) + ": Fehler " + std::to_string(kFileAlreadyExists) + " (" +
         std::string(ErrorMeaning(kFileAlreadyExists)) +
         "; --overwrite ersetzt sie, --append hängt an)\n";
}

std::string ReaderStopLine(std::string_view input, const ReaderStop& stop) {
  return PrintableText(input) + ": Zeile " + std::to_string(stop.LineNumber()) + ": " +
         ErrorText(stop.ErrorNumber()) + ": " + ReaderFaultText(stop) + ")\n";
}

std::string ColumnsFoundLine(std::string_view input, const FieldLayout& layout) {
  return PrintableText(input) + ": Spalten " + ColumnsText(layout) + "\n";
}

std::string NoColumnsLine(std::string_view input) {
  return PrintableText(input) + ": " + ErrorText(kNoColumnLayout) +
         ": die Punktzeilen der ersten " + std::to_string(kInferenceLines) +
         " Zeilen trennen Punktnummer, Rechts- und Hochwert nicht durch gemeinsame Leerspalten; "
         "--columns oder --separator angeben, koordkonv --ruler zeigt die Datei)\n";
}

std::string NoColumnsFromStreamLine(std::string_view input) {
  return PrintableText(input) + ": " + ErrorText(kNoColumnLayout) +
         ": eine Pipe oder ein Gerät lässt sich nur einmal lesen, die Spalten werden aber aus den "
         "ersten Zeilen gefunden; --columns oder --separator angeben)\n";
}

std::string DecimalCommaWarning(std::string_view input, const PassCounts& counts) {
  if (counts.linesWithDecimalCommas == 0) return {};
  return PrintableText(input) +
         ": Warnung: " + Counted(counts.linesWithDecimalCommas, "Zeile hat", "Zeilen haben") +
         " ein Komma zwischen Ziffern in einem Zahlenfeld, zuerst Zeile " +
         std::to_string(counts.firstLineWithDecimalComma) +
         "; die Zahl endet am Komma. Ist es ein Dezimalkomma, liest --decimal-comma es\n";
}

std::string SuggestionLine(std::string_view suggestion) {
  if (suggestion.empty()) {
    return "Kein Vorschlag: weder GSI-Blöcke noch ein gemeinsames Trennzeichen noch gemeinsame "
           "Spalten gefunden\n";
  }
  return "Vorschlag: " + std::string(suggestion) + "\n";
}

}  // namespace kk
