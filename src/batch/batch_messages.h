#pragma once
// The lines the batch mode writes on standard error, one per file, in the
// language of `texts`.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/runtime_stop.h"
#include "convert/conversion_pass.h"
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

// The lines of a start that ends before the dialogue, beside the batch
// mode's own.

// A file to start the dialogue with whose name the dialogue cannot show:
// "koordkonv: Łódź.TXT: Fehler 64 (falscher Dateiname): der Dialog ...".
std::string UnnameableStartFileLine(const Messages& texts, std::string_view name);

// A file to start the dialogue with whose folder cannot be entered.
std::string StartFolderLine(const Messages& texts, std::string_view name, int errorNumber);

}  // namespace kk
