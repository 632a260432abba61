#include "batch/batch_run.h"

#include <new>
#include <string>
#include <vector>

#include "base/runtime_stop.h"
#include "batch/batch_messages.h"
#include "batch/batch_options.h"
#include "batch/input_names.h"
#include "batch/output_name.h"
#include "batch/preview_lines.h"
#include "batch/progress_line.h"
#include "convert/conversion_pass.h"
#include "files/file_names.h"
#include "files/folder_lookup.h"
#include "files/same_file.h"
#include "files/text_files.h"

namespace kk {
namespace {

constexpr int kBadUsage = 2;
constexpr int kOrdinaryFiles = 0;

// How the file layer takes the names of one conversion: as typed names,
// found as the dialogue finds them, while both have a code page 437 form;
// else as names on disk, exactly as given.
NameForm FormFor(const InputName& input, const InputName& output) {
  return input.typeable && output.typeable ? NameForm::Typed : NameForm::OnDisk;
}

// What the file layer is given for a name in `form`. A name that holds a
// wildcard names no file. A typed name taken on disk is the stored name it
// finds.
std::string FileLayerName(FileSystem& fileSystem, const InputName& name, NameForm form) {
  if (name.error != 0) RaiseStop(name.error);
  if (HasWildcard(name.typed)) RaiseStop(err::kBadFileName);
  if (form == NameForm::Typed) return name.typed;
  if (!name.typeable) return name.shown;
  const FoundName found = FindTypedName(fileSystem, name.typed);
  if (found.error != 0) RaiseStop(found.error);
  return found.path;
}

bool Exists(TextFiles& files, std::string_view typedName) {
  return !files.ListFirst(typedName, kOrdinaryFiles).empty();
}

ConversionJob JobFor(const BatchOptions& options, std::string input, std::string output) {
  ConversionJob job;
  job.inputFileName = std::move(input);
  job.outputFileName = std::move(output);
  job.outputFormat = options.format;
  job.writeMode =
      options.existing == ExistingOutput::Append ? WriteMode::Append : WriteMode::Overwrite;
  job.skipFlag = options.skipEverySecondLine;
  job.pointsOnly = options.pointsOnly;
  job.layout = options.layout;
  return job;
}

// The steps of one file in the dialogue's order: the input must be there,
// an output that is there is only touched when asked, the preview's lines are
// read, then the pass. Returns 0 or the error number, with its line written.
int ConvertOne(const BatchOptions& options, const InputName& input, FileSystem& fileSystem,
               BatchStreams& streams) {
  const InputName output =
      options.output ? NameFromArgument(WithDefaultExtension(*options.output, options.format))
                     : NameFromArgument(DerivedOutputName(fileSystem, input.shown, options.format));
  const NameForm form = FormFor(input, output);
  TextFiles files(fileSystem, form);
  ProgressLine progress(streams, input.shown);
  try {
    const std::string inputName = FileLayerName(fileSystem, input, form);
    if (!Exists(files, inputName)) RaiseStop(err::kFileNotFound);
    const std::string outputName = FileLayerName(fileSystem, output, form);
    if (options.existing == ExistingOutput::Refuse && Exists(files, outputName)) {
      const SameFileAnswer same = FindSameFile(fileSystem, inputName, outputName, form);
      if (same.error != 0) RaiseStop(same.error);
      if (same.same) RaiseStop(err::kPathFileAccessError);
      streams.writeError(ExistingOutputLine(input.shown, output.shown));
      return kFileAlreadyExists;
    }
    ReadPreviewLines(files, inputName);
    const PassCounts counts =
        RunConversionPass(JobFor(options, inputName, outputName), files, &progress);
    progress.Clear();
    if (!options.quiet) {
      streams.writeError(SuccessLine(input.shown, output.shown, counts, options.pointsOnly));
    }
    return 0;
  } catch (const RuntimeStop& stop) {
    progress.Clear();
    streams.writeError(FailureLine(input.shown, stop.ErrorNumber()));
    return stop.ErrorNumber();
  } catch (const std::bad_alloc&) {
    progress.Clear();
    streams.writeError(FailureLine(input.shown, err::kOutOfMemory));
    return err::kOutOfMemory;
  }
}

int ShowRuler(const InputName& input, FileSystem& fileSystem, BatchStreams& streams) {
  const NameForm form = FormFor(input, input);
  TextFiles files(fileSystem, form);
  int error = 0;
  try {
    const std::string inputName = FileLayerName(fileSystem, input, form);
    if (!Exists(files, inputName)) RaiseStop(err::kFileNotFound);
    const std::string text = PreviewText(ReadPreviewLines(files, inputName));
    if (!streams.writeOutput(text)) error = err::kDeviceIoError;
  } catch (const RuntimeStop& stop) {
    error = stop.ErrorNumber();
  } catch (const std::bad_alloc&) {
    error = err::kOutOfMemory;
  }
  if (error != 0) streams.writeError(FailureLine(input.shown, error));
  return error;
}

}  // namespace

int RunBatch(std::span<const std::string_view> arguments, FileSystem& fileSystem,
             BatchStreams& streams) {
  const BatchParse parse = ParseBatchArguments(arguments);
  if (!parse.options) {
    streams.writeError(parse.refusal);
    return kBadUsage;
  }
  const BatchOptions& options = *parse.options;
  std::vector<InputName> inputs;
  for (const std::string& argument : options.inputs) {
    AddInputNames(fileSystem, argument, streams.expandWildcards, inputs);
  }
  // A wildcard the program expanded itself may stand for several files.
  if ((options.output || options.ruler) && inputs.size() != 1) {
    streams.writeError(std::string("koordkonv: ") + (options.ruler ? "--ruler" : "--output") +
                       " braucht genau eine Eingabedatei / needs exactly one input file, not " +
                       std::to_string(inputs.size()) + "\n");
    return kBadUsage;
  }
  if (options.ruler) return ShowRuler(inputs.front(), fileSystem, streams);
  int status = 0;
  for (const InputName& input : inputs) {
    const int error = ConvertOne(options, input, fileSystem, streams);
    if (status == 0) status = error;
  }
  return status;
}

}  // namespace kk
