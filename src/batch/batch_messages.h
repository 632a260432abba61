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

// "MESS2.TXT: Fehler 62 (Lesen über das Ende hinaus)".
std::string FailureLine(const Messages& texts, std::string_view input, int errorNumber);

// The refusal of an output that exists: its name and the two options that
// would let it be touched.
std::string ExistingOutputLine(const Messages& texts, std::string_view input,
                               std::string_view output);

// The refusal of an output that an earlier input of the same call wrote:
// "P.DAT → P.KOR: Fehler 58 (Datei schon vorhanden; eben aus P.TXT
// geschrieben, --append hängt an)".
std::string WrittenBeforeLine(const Messages& texts, std::string_view input,
                              std::string_view output, std::string_view earlierInput);

// A stop after the output was opened: "MESS2.TXT → MESS2.KOR: Fehler 62
// (Lesen über das Ende hinaus); MESS2.KOR unvollständig: 40 Punkte", or
// "…: 40 Punkte angehängt" when the records went behind the file's old
// content.
std::string PartialFailureLine(const Messages& texts, std::string_view input,
                               std::string_view output, int errorNumber, std::uint64_t points,
                               bool appended);

// A signal ended the call in this file: "MESS.TXT → MESS.KOR: unterbrochen
// nach 40 Punkten" ("…: unterbrochen, 40 Punkte angehängt" when appending),
// or "MESS.TXT: unterbrochen" when `output` is empty: no file of it is left.
std::string InterruptedLine(const Messages& texts, std::string_view input, std::string_view output,
                            std::uint64_t points, bool appended);

}  // namespace kk
