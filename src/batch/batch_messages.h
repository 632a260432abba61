#pragma once
// The lines the batch mode writes on standard error, one per file, in the
// language of `texts`.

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

}  // namespace kk
