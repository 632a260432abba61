#pragma once
// The lines the batch mode writes on standard error, one per file, in the
// language of `texts`.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/runtime_stop.h"
#include "convert/conversion_job.h"
#include "convert/conversion_pass.h"
#include "convert/reader_stop.h"
#include "messages/messages.h"

namespace kk {

// The status of an output file that exists already and may not be touched.
inline constexpr int kFileAlreadyExists = err::kFileAlreadyExists;

// "PUNKTE.TXT → PUNKTE.KOR: 151 Punkte", for a points-only pass with
// ", 4 Zeilen ohne Koordinaten übergangen" behind it. Names are UTF-8 as
// given; they are made printable here.
std::string SuccessLine(const Messages& texts, std::string_view input, std::string_view output,
                        const PassCounts& counts, bool pointsOnly);

// Why a file failed, beside its error number, when the number alone leaves
// it open.
enum class FailureCause {
  None,
  Folder,        // the name is a folder's
  NoMatch,       // a pattern that matches no file
  SameFile,      // the input named as the new file
  Unreadable,    // the input may not be read
  FolderClosed,  // no new file may be made in the output's folder
  Unwritable,    // the output exists and may not be written
  NoReader,      // a pipe named as the output that nobody reads
  InUse,         // another writer (program or run) holds the output
};

struct Failure {
  int error = 0;
  FailureCause cause = FailureCause::None;
  std::uint64_t line = 0;  // the input's line the stop came in; 0: none
};

// "MESS2.TXT: Fehler 62 (Lesen über das Ende hinaus)".
std::string FailureLine(const Messages& texts, std::string_view input, int errorNumber);
// The same with the cause in the parenthesis ("… (Datei nicht gefunden: ein
// Ordner, keine Datei)") and the line behind it ("… in Zeile 41").
std::string FailureLine(const Messages& texts, std::string_view input, const Failure& failure);

// The last line of a call with more than one input.
std::string ClosingLine(const Messages& texts, std::uint64_t converted, std::uint64_t points,
                        std::uint64_t failed);

// The refusal of an output that exists: its name and the two options that
// would let it be touched.
std::string ExistingOutputLine(const Messages& texts, std::string_view input,
                               std::string_view output);

// The refusal of an output that an earlier input of the same call wrote:
// "P.DAT → P.KOR: Fehler 58 (Datei schon vorhanden; eben aus P.TXT
// geschrieben, --append hängt an)".
std::string WrittenBeforeLine(const Messages& texts, std::string_view input,
                              std::string_view output, std::string_view earlierInput);

// `line` (one line with its line end) with what a stop left in the output
// behind it: "MESS2.TXT: Fehler 61 (Datenträger voll); MESS2.KOR
// unvollständig: 40 Punkte", or "…: 40 Punkte angehängt" when the records
// went behind the file's old content.
std::string WithOutputLeft(const Messages& texts, std::string line, std::string_view output,
                           std::uint64_t points, bool appended);

// A signal ended the call in this file: "MESS.TXT → MESS.KOR: unterbrochen
// nach 40 Punkten" ("…: unterbrochen, 40 Punkte angehängt" when appending),
// or "MESS.TXT: unterbrochen" when `output` is empty: no file of it is left.
std::string InterruptedLine(const Messages& texts, std::string_view input, std::string_view output,
                            std::uint64_t points, bool appended);

// "MESS.GSI: Fehler 80 (GSI-Wort nicht lesbar: das Wort ab Spalte 17 ist
// abgeschnitten) in Zeile 5": why the reader refused a line, and which.
std::string ReaderStopLine(const Messages& texts, std::string_view input, const ReaderStop& stop);

// "PUNKTE.TXT: Spalten 1-10,11-24,25-38,39-48": the columns found, in the
// form --columns takes.
std::string ColumnsFoundLine(const Messages& texts, std::string_view input,
                             const FieldLayout& layout);

// The refusal of an input whose point lines give no layout.
std::string NoColumnsLine(const Messages& texts, std::string_view input);

// The refusal of --columns auto for a pipe or device, which is read once.
std::string NoColumnsInStreamLine(const Messages& texts, std::string_view input);

// The warning of a file whose number fields held commas between digits,
// read without --decimal-comma; empty when there were none.
// The warnings of results that are likely wrong, each a line, or "": most
// points at easting and northing 0 while their fields hold text (shifted
// columns), and lines with NUL bytes (a file that holds no text).
std::string ZeroPointsWarning(const Messages& texts, std::string_view input,
                              const PassCounts& counts);
std::string NulBytesWarning(const Messages& texts, std::string_view input,
                            const PassCounts& counts);

std::string DecimalCommaWarning(const Messages& texts, std::string_view input,
                                const PassCounts& counts);

// The ruler's last line: the reader options suggested for its file, or
// that none fits.
std::string SuggestionLine(const Messages& texts, std::string_view suggestion);

// The lines of a start that ends before the dialogue, beside the batch
// mode's own.

// A file to start the dialogue with whose name the dialogue cannot show:
// "koordkonv: Łódź.TXT: Fehler 64 (falscher Dateiname): der Dialog ...".
std::string UnnameableStartFileLine(const Messages& texts, std::string_view name);

// A file to start the dialogue with whose folder cannot be entered.
std::string StartFolderLine(const Messages& texts, std::string_view name, int errorNumber);

}  // namespace kk
