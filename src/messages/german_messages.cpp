// The German table.

#include <array>

#include "base/runtime_stop.h"
#include "messages/messages.h"

namespace kk {
namespace {

// Holds the German wording as constant data, built like its English counterpart: error meanings
// and help text first, then the table that joins them to the short messages. The main functions
// use it when MessagesIn(UserLanguage()) yields it. The Windows main function also names it
// directly for the line that waits for a key after a dialogue, so a user with another language can
// meet that one text. The data is fixed at compile time and lasts for the whole run, so references
// and pointers to the table stay valid.
constexpr std::array<ErrorMeaningText, 23> kMeanings = {{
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
    {err::kUnreadableWord, "GSI-Wort nicht lesbar"},
    {err::kUnitRefused, "Einheit nicht umgerechnet"},
    {err::kNoColumnLayout, "keine Spalten gefunden"},
}};

// The text is UTF-8, so its size in bytes is larger than its width on the screen: "Höhe" is 4
// columns but 5 bytes, and a typographic quotation mark takes 3 bytes. Line breaks and indents
// must be counted in characters; an editor or script that counts bytes misplaces them. The
// typographic marks need no backslash within a literal. The escaped ones around the three dots are
// different: they show the plain ASCII quote that encloses a field in an input file, so they must
// not be turned into typographic ones.
constexpr std::string_view kHelp =
    "koordkonv {} – vermessene Punkte in KOR- oder ASC-Punktdateien umwandeln\n"
    "\n"
    "Aufruf:  koordkonv\n"
    "         koordkonv DATEI\n"
    "         koordkonv < tasten.txt\n"
    "         koordkonv --kor|--asc --columns N1-N2,R1-R2,H1-H2[,Z1-Z2]\n"
    "                   [--every-second-line] [--points-only] [--overwrite|--append]\n"
    "                   [--output NEU] [--quiet] DATEI...\n"
    "         koordkonv --kor|--asc --columns auto | --gsi | --separator T\n"
    "                   --fields P,R,H[,Z]  [--decimal-comma] ... DATEI...\n"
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
    "  --columns auto       die Spalten aus den ersten 200 Zeilen der Datei finden\n"
    "                       (ausgegeben als „Spalten 1-10,...“; eine Datei ohne\n"
    "                       solche Spalten wird mit Status 82 abgelehnt)\n"
    "  --gsi                Leica-GSI-8- und -GSI-16-Blöcke lesen: Punktnummer aus\n"
    "                       Wort 11, Rechts-, Hochwert, Höhe aus Wort 81, 82, 83\n"
    "                       (Meter; Fuß wird mit Status 81 abgelehnt)\n"
    "  --separator T        Felder zwischen Trennzeichen: ein Zeichen, tab oder\n"
    "                       blank (Folgen von Leerzeichen und Tabs); \"...\" schließt\n"
    "                       ein Feld ein\n"
    "  --fields P,R,H[,Z]   mit --separator: die Nummern der Felder von\n"
    "                       Punktnummer, Rechtswert, Hochwert und Höhe, ab 1\n"
    "  --decimal-comma      mit --columns oder --separator: ein Komma in einer\n"
    "                       Zahl ist ihr Dezimalzeichen (4512291,449)\n"
    "  --ruler DATEI        Spaltenlineal, die ersten 21 Zeilen und die für die\n"
    "                       Datei vorgeschlagenen Optionen ausgeben\n"
    "Eine neue Datei, die es schon gibt, bleibt ohne --overwrite oder --append\n"
    "unberührt (Status 58).\n"
    "\n"
    "Beispiele:\n"
    "  koordkonv --kor --columns 1-10,11-24,25-38,39-48 PUNKTE.TXT\n"
    "  koordkonv --asc --points-only --columns 1-8,10-21,23-34,36-43 TACHY*.TXT\n"
    "  koordkonv --kor --gsi MESSUNG.GSI\n"
    "  koordkonv --kor --separator ';' --fields 1,2,3,4 --decimal-comma EXPORT.CSV\n"
    "  koordkonv --asc --columns auto PUNKTE.TXT\n"
    "\n"
    "Exit-Status:\n"
    "    0  normales Ende; ebenso Esc im Formatmenü und eine andere Taste als\n"
    "       Ü oder A, wenn die neue Datei schon da ist\n"
    "    1  die Tasten aus Datei oder Pipe endeten vor dem Ende des Dialogs;\n"
    "       oder dieser Text ließ sich nicht schreiben\n"
    "    2  falscher Aufruf, oder TERM=dumb\n"
    "   53  „Datei nicht da!“: die Eingabedatei gibt es nicht\n"
    "   58  Stapelbetrieb: die neue Datei ist schon da\n"
    "   80  Stapelbetrieb: ein GSI-Wort abgeschnitten, oder eine Koordinate\n"
    "       nicht aus Ziffern\n"
    "   81  Stapelbetrieb: eine GSI-Koordinate in Fuß oder unbekannter Einheit\n"
    "   82  Stapelbetrieb: --columns auto fand keine Spalten\n"
    "    n  Haltemeldung „Error n at pgm-ctr: p“, etwa 61 Datenträger voll,\n"
    "       75 Eingabedatei als neue Datei genannt; im Stapelbetrieb die\n"
    "       Fehlernummer der ersten Datei, die fehlschlug\n"
    "  130  Strg+C\n"
    "128+N  beendet durch Signal N\n"
    "\n"
    "Die Masken des Dialogs sind in jeder Sprache deutsch.\n"
    "In English: LC_ALL=C koordkonv --help\n";

}  // namespace

// constexpr implies const, and a const object at namespace scope is private to its file unless an
// extern declaration came before it. The Windows main function uses this table by name, so the
// include of messages/messages.h has to stay ahead of this definition, and the name and type must
// match there. The table must also stay outside the unnamed namespace above, which would hide it
// from the linker.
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
    .standardInputTwice = "- (die Standardeingabe) kann nur einmal gelesen werden",
    .readerMissing = "--columns, --gsi oder --separator fehlt",
    .appliesOnlyWith = "{} gilt nur mit {}",
    .doesNotApplyWith = "{} gilt nicht mit {}",
    .commaSeparatesFields = "{} gilt nicht mit {} , (das Komma trennt die Felder)",
    .separatorMalformed = "{} erwartet ein Zeichen (keine Ziffer, kein \"), tab oder blank: {}",
    .fieldNumbersMalformed =
        "{} erwartet drei oder vier Feldnummern ab 1, durch Kommas getrennt: {}",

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
    .causeInUse = "die neue Datei wird von einem anderen Programm oder Lauf benutzt",
    .closing = "Dateien umgewandelt: {}, Punkte geschrieben: {}, Dateien fehlgeschlagen: {}",
    .outputExists = "{} → {}: Fehler {} ({}; --overwrite ersetzt sie, --append hängt an)",
    .writtenBefore = "{} → {}: Fehler {} ({}; eben aus {} geschrieben, --append hängt an)",
    .incomplete = "; {} unvollständig: {}",
    .pointsAppended = "{} angehängt",
    .interrupted = "{}: unterbrochen",
    .interruptedAfter = "{} → {}: unterbrochen nach {}",
    .interruptedAppending = "{} → {}: unterbrochen, {}",
    .afterOnePoint = "{} Punkt",
    .afterManyPoints = "{} Punkten",
    .progress = "{} %, {} Punkte",
    .progressWithoutShare = "{} Punkte",
    .wordCutShort = "das Wort ab Spalte {} ist abgeschnitten",
    .notSignAndDigits = "die Koordinate ab Spalte {} ist kein Vorzeichen mit Ziffern",
    .unitInFeet =
        "die Koordinate ab Spalte {} ist in Einheit {}, {}; ob internationaler oder US-Fuß, "
        "sagt die Datei nicht: in Metern aufzeichnen",
    .thousandthFoot = "1/1000 Fuß",
    .tenThousandthFoot = "1/10000 Fuß",
    .unknownUnit = "die Koordinate ab Spalte {} hat die Einheit {}, weder Meter noch Fuß",
    .columnsFound = "{}: Spalten {}",
    .noColumns =
        "{}: Fehler {} ({}: die Punktzeilen der ersten {} Zeilen trennen Punktnummer, Rechts- "
        "und Hochwert nicht durch gemeinsame Leerspalten; --columns oder --separator angeben, "
        "koordkonv --ruler zeigt die Datei)",
    .noColumnsInStream =
        "{}: Fehler {} ({}: eine Pipe oder ein Gerät lässt sich nur einmal lesen, die Spalten "
        "werden aber aus den ersten Zeilen gefunden; --columns oder --separator angeben)",
    .decimalCommaWarning =
        "{}: Warnung: {} ein Komma zwischen Ziffern in einem Zahlenfeld, zuerst Zeile {}; die "
        "Zahl endet am Komma. Ist es ein Dezimalkomma, liest --decimal-comma es",
    .zeroPointsWarning =
        "{}: Warnung: {} von {} Punkten haben Rechts- und Hochwert 0, obwohl ihre Felder Text "
        "enthalten; stimmen die Spalten?",
    .nulBytesWarning = "{}: Warnung: {} NUL-Bytes; ist es eine Textdatei?",
    .oneLineHas = "{} Zeile hat",
    .manyLinesHave = "{} Zeilen haben",
    .suggestion = "Vorschlag: {}",
    .noSuggestion =
        "Kein Vorschlag: weder GSI-Blöcke noch ein gemeinsames Trennzeichen noch gemeinsame "
        "Spalten gefunden",
    .errorMeanings = kMeanings,
    .unknownError = "unbekannter Fehler",
};

}  // namespace kk
