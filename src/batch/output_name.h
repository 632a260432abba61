#pragma once
// The name of the file a batch conversion writes.

#include <string>
#include <string_view>

#include "convert/conversion_job.h"
#include "files/file_system.h"

namespace kk {

// A name without any "." gets the format's extension, as the dialogue's
// answer to "neue Datei:" does.
std::string WithDefaultExtension(std::string_view name, OutputFormat format);

// The input's name with its last extension replaced by the format's (".KOR"
// or ".ASC"), or the extension added to a name that has none, in the input's
// folder: "PUNKTE.TXT" gives "PUNKTE.KOR", "messung" "messung.KOR". A dot at
// the start of the last name part begins no extension. The file system says
// which characters separate folders.
std::string DerivedOutputName(const FileSystem& fileSystem, std::string_view input,
                              OutputFormat format);

}  // namespace kk
