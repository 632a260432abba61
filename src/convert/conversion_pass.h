#pragma once
// The conversion of the whole input file into the output file.

#include "convert/conversion_job.h"
#include "files/text_files.h"

namespace kk {

// Reads the input line by line and writes one record line per converted
// line; every failure raises a RuntimeStop. All files are closed on return.
void RunConversionPass(const ConversionJob& job, TextFiles& files);

}  // namespace kk
