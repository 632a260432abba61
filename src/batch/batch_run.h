#pragma once
// The batch mode: the dialogue's conversion for every input file named on
// the command line, each on its own, with one line per file on standard
// error.

#include <span>
#include <string_view>

#include "batch/batch_streams.h"
#include "files/file_system.h"

namespace kk {

// Runs the batch mode's arguments (after the program name) and returns the
// exit status: 2 and one line on standard error for bad usage, before any
// file is touched; else 0 when every file succeeded, or the error number of
// the first that failed. --ruler prints the preview's text on standard
// output.
int RunBatch(std::span<const std::string_view> arguments, FileSystem& fileSystem,
             BatchStreams& streams);

}  // namespace kk
