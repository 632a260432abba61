#pragma once
// The name of the file a conversion writes, as both front ends make it.

#include <string>
#include <string_view>

#include "convert/conversion_job.h"
#include "files/file_system.h"

namespace kk {

// ".KOR" or ".ASC".
std::string_view ExtensionOf(OutputFormat format);

// Where a name's "." is looked for.
enum class DotSearch {
  LastPart,   // the last part of the path: "../x" gives "../x.KOR"
  WholeName,  // the dialogue's typed answer: "../x" has a "." and stays
};

// A name without a "." where `search` looks gets the format's extension:
// "OUT" gives "OUT.KOR", "out.dat" stays. The file system says which
// characters separate folders.
std::string WithDefaultExtension(const FileSystem& fileSystem, std::string_view name,
                                 OutputFormat format, DotSearch search = DotSearch::LastPart);

// The input's name with its last extension replaced by the format's, or the
// extension added to a name that has none, in the input's folder:
// "PUNKTE.TXT" gives "PUNKTE.KOR", "messung" "messung.KOR". A dot at the
// start of the last name part begins no extension.
std::string DerivedOutputName(const FileSystem& fileSystem, std::string_view input,
                              OutputFormat format);

}  // namespace kk
