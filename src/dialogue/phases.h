#pragma once
// The dialogue phases of one run, each called once by the main flow.

#include <string>

#include "convert/conversion_job.h"
#include "dialogue/console_services.h"

namespace kk {

// Banner, file list, input name, format, output name, overwrite question.
// Fills the names, the format and the write mode, or ends the run.
void SelectFiles(ConsoleServices& console, ConversionJob& job);

// The column ruler, the first 21 input lines and the guide marks.
void ShowColumnPreview(ConsoleServices& console, const std::string& inputFileName);

// The skip question and the eight column entries on row 25.
void EnterLayout(ConsoleServices& console, ConversionJob& job);

}  // namespace kk
