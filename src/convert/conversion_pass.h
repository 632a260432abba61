#pragma once
// The conversion of the whole input file into the output file.

#include "console/text_files.h"
#include "convert/conversion_job.h"

namespace kk {

// Reads the input line by line and writes one record line per converted
// line; every failure raises a RuntimeStop. All files are closed on return.
void RunConversionPass(const ConversionJob& job, TextFiles& files);

}  // namespace kk
