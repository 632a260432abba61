#include "startup/command_line.h"

#include <cstdlib>
#include <utility>

#include "base/printable_text.h"

namespace kk {
namespace {

bool AsksForHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool IsFileName(std::string_view argument) { return !argument.empty() && argument[0] != '-'; }
bool AsksForVersion(std::string_view argument) {
  return argument == "--version" || argument == "-V";
}
// The second line of the version text: who may use the program, and how.
constexpr std::string_view kLicenceLine = "Copyright (c) 2026 the koordkonv authors; MIT licence\n";

StartDecision Print(std::string text) { return {false, 0, std::move(text), {}, {}}; }

StartDecision Refuse(std::string line) { return {false, kBadUsageStatus, {}, std::move(line), {}}; }

StartDecision RefuseArgument(std::string_view argument) {
  return Refuse("koordkonv: unbekanntes Argument / unknown argument: " + PrintableText(argument) +
                " (koordkonv --help)\n");
}

}  // namespace

StartDecision DecideStart(std::span<const std::string_view> arguments,
                          std::optional<std::string_view> term, std::string_view version) {
  const bool startFile = arguments.size() == 1 && IsFileName(arguments[0]);
  if (!arguments.empty() && !startFile) {
    // The refusal names the first argument out of place.
    const std::string_view first = arguments[0];
    if (!AsksForHelp(first) && !AsksForVersion(first)) return RefuseArgument(first);
    if (arguments.size() > 1) return RefuseArgument(arguments[1]);
    if (AsksForHelp(first)) return Print(HelpText(version));
    return Print("koordkonv " + std::string(version) + "\n" + std::string(kLicenceLine));
  }
  if (term == "dumb") {
    return Refuse(
        "koordkonv: braucht ein Terminal, das den Cursor setzen kann, nicht TERM=dumb / "
        "needs a terminal that can place the cursor, not TERM=dumb\n");
  }
  return {true, 0, {}, {}, startFile ? std::string(arguments[0]) : std::string()};
}

std::string HelpText(std::string_view version) {
  const std::string v(version);
  return "koordkonv " + v +
         " – vermessene Punkte in KOR- oder ASC-Punktdateien umwandeln\n"
         "\n"
         "Aufruf:  koordkonv\n"
         "         koordkonv DATEI\n"
         "         koordkonv < tasten.txt\n"
         "         koordkonv --kor|--asc --columns N1-N2,R1-R2,H1-H2[,Z1-Z2]\n"
         "                   [--every-second-line] [--points-only] [--overwrite|--append]\n"
         "                   [--output NEU] [--quiet] DATEI...\n"
         "         koordkonv --ruler DATEI\n"
         "         koordkonv -h | --help | -V | --version\n"
         "\n"
         "koordkonv liest eine Textdatei mit einem Punkt je Zeile (Punktnummer,\n"
         "Rechtswert, Hochwert und Höhe in festen Spalten) und schreibt eine KOR- oder\n"
         "ASC-Punktdatei. Ohne Argumente fragt das Programm alles im Dialog ab\n"
         "(Eingabedatei, Format, neue Datei, Spalten der Felder) und braucht dafür ein\n"
         "Terminal von mindestens 80 Spalten und 25 Zeilen. Mit einem Dateinamen\n"
         "beginnt der Dialog im Ordner der Datei, ihr Name schon eingegeben.\n"
         "\n"
         "Die Tasten können auch aus einer Datei kommen: koordkonv < tasten.txt nimmt\n"
         "jedes Zeichen als eine Taste und ein Zeilenende als Enter.\n"
         "\n"
         "Stapelbetrieb: dieselbe Umwandlung wie im Dialog für jede genannte Datei,\n"
         "ohne Terminal, je Datei eine Zeile auf der Standardfehlerausgabe.\n"
         "  --kor, --asc         das Format der neuen Dateien (eines von beiden)\n"
         "  --columns BEREICHE   erste und letzte Spalte von Punktnummer, Rechtswert,\n"
         "                       Hochwert und (wahlweise) Höhe, gelesen wie im Dialog\n"
         "  --every-second-line  jede zweite Zeile löschen (J im Dialog)\n"
         "  --points-only        Zeilen ohne Ziffer in Rechts- und Hochwert übergehen\n"
         "                       (Kopf- und Leerzeilen, Standpunkte, END-Zeilen)\n"
         "  --overwrite          eine vorhandene neue Datei ersetzen (Ü im Dialog)\n"
         "  --append             an eine vorhandene neue Datei anhängen (A im Dialog)\n"
         "  --output NEU         die neue Datei, bei genau einer Eingabedatei; sonst\n"
         "                       DATEI mit .KOR oder .ASC statt ihrer letzten Endung\n"
         "  --quiet              nur Fehler melden\n"
         "  --ruler DATEI        Spaltenlineal und die ersten 21 Zeilen ausgeben\n"
         "Eine neue Datei, die es schon gibt, bleibt ohne --overwrite oder --append\n"
         "unberührt (Status 58).\n"
         "\n"
         "Beispiele:\n"
         "  koordkonv --kor --columns 1-10,11-24,25-38,39-48 PUNKTE.TXT\n"
         "  koordkonv --asc --points-only --columns 1-8,10-21,23-34,36-43 TACHY*.TXT\n"
         "\n"
         "Exit-Status:\n"
         "    0  normales Ende; ebenso Esc im Formatmenü und eine andere Taste als\n"
         "       Ü oder A, wenn die neue Datei schon da ist\n"
         "    1  die Tasten aus Datei oder Pipe endeten vor dem Ende des Dialogs;\n"
         "       oder dieser Text ließ sich nicht schreiben\n"
         "    2  falscher Aufruf, oder TERM=dumb\n"
         "   53  „Datei nicht da!“: die Eingabedatei gibt es nicht\n"
         "   58  Stapelbetrieb: die neue Datei ist schon da\n"
         "    n  Haltemeldung „Error n at pgm-ctr: p“, etwa 61 Datenträger voll,\n"
         "       75 Eingabedatei als neue Datei genannt; im Stapelbetrieb die\n"
         "       Fehlernummer der ersten Datei, die fehlschlug\n"
         "  130  Strg+C\n"
         "128+N  beendet durch Signal N\n"
         "\n"
         "koordkonv " +
         v +
         " – converts surveyed points into KOR or ASC point files\n"
         "\n"
         "Usage:   koordkonv\n"
         "         koordkonv FILE\n"
         "         koordkonv < keys.txt\n"
         "         koordkonv --kor|--asc --columns N1-N2,R1-R2,H1-H2[,Z1-Z2]\n"
         "                   [--every-second-line] [--points-only] [--overwrite|--append]\n"
         "                   [--output NEW] [--quiet] FILE...\n"
         "         koordkonv --ruler FILE\n"
         "         koordkonv -h | --help | -V | --version\n"
         "\n"
         "koordkonv reads a text file with one point to a line (point number, easting,\n"
         "northing and height in fixed columns) and writes a KOR or ASC point file.\n"
         "Without arguments it asks for everything in its dialogue (input file,\n"
         "format, new file, columns of the fields) and needs a terminal of at least\n"
         "80 columns and 25 rows for that. With one file name the dialogue starts in\n"
         "that file's folder, with its name already typed.\n"
         "\n"
         "The keys can come from a file as well: koordkonv < keys.txt takes every\n"
         "character as one key and a line end as Enter.\n"
         "\n"
         "Batch mode: the dialogue's conversion for every file named, without a\n"
         "terminal, one line per file on standard error.\n"
         "  --kor, --asc         the format of the new files (one of the two)\n"
         "  --columns RANGES     first and last column of the point number, easting,\n"
         "                       northing and (optionally) height, read as typed in\n"
         "                       the dialogue\n"
         "  --every-second-line  drop every second line (J in the dialogue)\n"
         "  --points-only        pass over lines without a digit in easting and\n"
         "                       northing (header and empty lines, stations, END lines)\n"
         "  --overwrite          replace a new file that exists (Ü in the dialogue)\n"
         "  --append             append to a new file that exists (A in the dialogue)\n"
         "  --output NEW         the new file, for exactly one input file; else FILE\n"
         "                       with .KOR or .ASC in place of its last extension\n"
         "  --quiet              report failures only\n"
         "  --ruler FILE         print the column ruler and the first 21 lines\n"
         "A new file that exists is left alone without --overwrite or --append\n"
         "(status 58).\n"
         "\n"
         "Examples:\n"
         "  koordkonv --kor --columns 1-10,11-24,25-38,39-48 PUNKTE.TXT\n"
         "  koordkonv --asc --points-only --columns 1-8,10-21,23-34,36-43 TACHY*.TXT\n"
         "\n"
         "Exit status:\n"
         "    0  normal end; also Esc at the format menu, and a key other than\n"
         "       Ü or A when the new file exists already\n"
         "    1  the keys from a file or pipe ended before the dialogue did; or\n"
         "       this text could not be written\n"
         "    2  bad usage, or TERM=dumb\n"
         "   53  \"Datei nicht da!\": the input file does not exist\n"
         "   58  batch mode: the new file exists already\n"
         "    n  stop message \"Error n at pgm-ctr: p\", e.g. 61 disk full,\n"
         "       75 input file named as the new file; in batch mode the error\n"
         "       number of the first file that failed\n"
         "  130  Ctrl+C\n"
         "128+N  ended by signal N\n";
}

std::string UnwrittenTextLine(std::string_view reason) {
  return "koordkonv: Ausgabe nicht geschrieben / output not written: " + PrintableText(reason) +
         "\n";
}

std::optional<std::string_view> TerminalTypeFromEnvironment() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return std::nullopt;
  return term;
}

}  // namespace kk
