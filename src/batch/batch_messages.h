#pragma once
// The lines the batch mode writes on standard error, one per file.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/runtime_stop.h"
#include "convert/conversion_pass.h"

namespace kk {

// The status of an output file that exists already and may not be touched.
inline constexpr int kFileAlreadyExists = err::kFileAlreadyExists;

// What an error number means, in German: "Lesen über das Ende hinaus".
std::string_view ErrorMeaning(int errorNumber) noexcept;

// "PUNKTE.TXT → PUNKTE.KOR: 151 Punkte", for a points-only pass with
// ", 4 Zeilen ohne Koordinaten übergangen" behind it. Names are UTF-8 as
// given; they are made printable here.
std::string SuccessLine(std::string_view input, std::string_view output, const PassCounts& counts,
                        bool pointsOnly);

// "MESS2.TXT: Fehler 62 (Lesen über das Ende hinaus)".
std::string FailureLine(std::string_view input, int errorNumber);

// The refusal of an output that exists: its name and the two options that
// would let it be touched.
std::string ExistingOutputLine(std::string_view input, std::string_view output);

// A stop after the output was opened: "MESS2.TXT → MESS2.KOR: Fehler 62
// (Lesen über das Ende hinaus); MESS2.KOR unvollständig: 40 Punkte", or
// "…: 40 Punkte angehängt" when the records went behind a file's old content.
std::string PartialFailureLine(std::string_view input, std::string_view output, int errorNumber,
                               std::uint64_t points, bool appended);

// A signal ended the run in this file: "MESS.TXT → MESS.KOR: unterbrochen
// nach 40 Punkten" (", 40 Punkte angehängt" when appending), or
// "MESS.TXT: unterbrochen" when no file of it is left.
std::string InterruptedLine(std::string_view input, std::string_view output, std::uint64_t points,
                            bool appended);

// The refusal of an output that an earlier input of the same call wrote.
std::string WrittenBeforeLine(std::string_view input, std::string_view output,
                              std::string_view earlierInput);

}  // namespace kk
