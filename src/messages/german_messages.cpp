// The German table.

#include <array>

#include "base/runtime_stop.h"
#include "messages/messages.h"

namespace kk {
namespace {

constexpr std::array<ErrorMeaningText, 20> kMeanings = {{
    {err::kIllegalFunctionCall, "unzulässiger Funktionsaufruf"},
    {err::kOutOfMemory, "kein Speicher mehr"},
    {err::kStringTooLong, "Zeichenkette zu lang"},
    {err::kInternalError, "interner Fehler"},
    {err::kBadFileNumber, "falsche Dateinummer"},
    {err::kFileNotFound, "Datei nicht gefunden"},
    {err::kBadFileMode, "falscher Dateimodus"},
    {err::kFileAlreadyOpen, "Datei schon geöffnet"},
    {err::kDeviceIoError, "Ein-/Ausgabefehler des Geräts"},
    {err::kFileAlreadyExists, "Datei schon vorhanden"},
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

constexpr std::string_view kHelp =
    "koordkonv {} – vermessene Punkte in KOR- oder ASC-Punktdateien umwandeln\n"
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
    "Die Masken des Dialogs sind in jeder Sprache deutsch.\n"
    "In English: LC_ALL=C koordkonv --help\n";

}  // namespace

constexpr Messages kGermanMessages = {
    .help = kHelp,
    .licenceLine = "Copyright (c) 2026 die Autoren von koordkonv; MIT-Lizenz\n",
    .unknownArgument = "unbekanntes Argument: {} (koordkonv --help)",
    .dumbTerminal = "braucht ein Terminal, das den Cursor setzen kann, nicht TERM=dumb",
    .noControlSequences =
        "diese Konsole kann den Bildschirm des Programms nicht zeigen: Windows 10 1809 oder "
        "neuer, in den Eigenschaften des Fensters ohne „Legacykonsole verwenden“; der "
        "Stapelbetrieb geht auch hier (koordkonv --help)",
    .pressAKey = "Weiter mit einer Taste …",
    .startFileUnnameable =
        "der Dialog kann diesen Namen nicht zeigen, der Stapelbetrieb nimmt ihn "
        "(koordkonv --help)",
    .windowTooSmall =
        "Dieses Programm braucht ein Fenster von mindestens 80 Spalten und 25 "
        "Zeilen. Beenden mit Strg+C.",
    .outputNotWritten = "Ausgabe nicht geschrieben: {}",

    .unknownOption = "unbekannte Option: {} (koordkonv --help)",
    .givenTwice = "{} zweimal angegeben",
    .withoutValue = "{} ohne Wert",
    .excludeEachOther = "{} und {} schließen einander aus",
    .oneOfTwoMissing = "{} oder {} fehlt",
    .optionMissing = "{} fehlt",
    .columnsMalformed =
        "{} erwartet drei oder vier Bereiche Anfang-Ende, durch Kommas getrennt: {}",
    .lastColumnTooSmall = "{}: {}: letzte Spalte nicht größer als die erste: {}",
    .pointNumberField = "Punktnummer",
    .eastingField = "Rechtswert",
    .northingField = "Hochwert",
    .heightField = "Höhe",
    .columnNotANumber = "{}: {} {}: {} ist keine Spaltennummer",
    .columnBeforeFirst = "{}: {} {}: {} ist keine Spalte; die Spalten zählen ab 1",
    .columnBeyondLast = "{}: {} {}: {} liegt hinter der letzten Spalte {}",
    .takesNoOtherOption = "{} nimmt keine weitere Option: {}",
    .needsOneInput = "{} braucht genau eine Eingabedatei",
    .needsOneInputNotMore = "{} braucht genau eine Eingabedatei, nicht {}",
    .noInput = "keine Eingabedatei",

    .converted = "{} → {}: {}",
    .onePoint = "{} Punkt",
    .manyPoints = "{} Punkte",
    .skippedOne = "{} Zeile ohne Koordinaten übergangen",
    .skippedMany = "{} Zeilen ohne Koordinaten übergangen",
    .failed = "{}: Fehler {} ({})",
    .meaningAndCause = "{}: {}",
    .onLine = "{} in Zeile {}",
    .causeFolder = "ein Ordner, keine Datei",
    .causeNoMatch = "keine Datei passt zu diesem Muster",
    .causeSameFile = "die Eingabedatei ist die neue Datei",
    .causeUnreadable = "die Datei darf nicht gelesen werden",
    .causeFolderClosed = "in ihrem Ordner darf keine neue Datei entstehen",
    .causeUnwritable = "die neue Datei darf nicht geschrieben werden",
    .causeNoReader = "niemand liest diese Pipe",
    .closing = "Dateien umgewandelt: {}, Punkte geschrieben: {}, Dateien fehlgeschlagen: {}",
    .outputExists = "{} → {}: Fehler {} ({}; --overwrite ersetzt sie, --append hängt an)",
    .progress = "{} %, {} Punkte",
    .progressWithoutShare = "{} Punkte",
    .errorMeanings = kMeanings,
    .unknownError = "unbekannter Fehler",
};

}  // namespace kk
