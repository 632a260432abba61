#pragma once
// The lines the batch mode writes on standard error, one per file.

#include <string>
#include <string_view>

#include "convert/conversion_pass.h"

namespace kk {

// The status of an output file that exists already and may not be touched.
inline constexpr int kFileAlreadyExists = 58;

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

// The lines of a start that does not reach the dialogue, beside the batch
// mode's own.

// A file to start the dialogue with whose name the dialogue cannot show:
// "koordkonv: Łódź.TXT: Fehler 64 (falscher Dateiname) – ...".
std::string UnnameableStartFileLine(std::string_view name);

// A file to start the dialogue with whose folder cannot be entered.
std::string StartFolderLine(std::string_view name, int errorNumber);

// A console that takes no control sequences: what cures it, and that the
// batch mode works there.
std::string NoControlSequencesLine();

// Shown before the program waits for a key in a console window of its own,
// which would close with the program; without its line end.
std::string PressAKeyLine();

}  // namespace kk
