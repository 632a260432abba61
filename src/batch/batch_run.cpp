#include "batch/batch_run.h"

#include <new>
#include <string>
#include <vector>

#include "base/call_words.h"
#include "base/runtime_stop.h"
#include "batch/batch_messages.h"
#include "batch/batch_options.h"
#include "batch/column_inference.h"
#include "batch/input_names.h"
#include "batch/preview_lines.h"
#include "batch/progress_line.h"
#include "batch/reader_suggestion.h"
#include "convert/conversion_pass.h"
#include "convert/output_names.h"
#include "convert/preview_lines.h"
#include "convert/reader_stop.h"
#include "files/file_names.h"
#include "files/name_presence.h"
#include "files/same_file.h"
#include "files/text_files.h"

namespace kk {
namespace {

// What the file layer is given for a name: code page 437, as a typed name.
// A name that has no such form, or holds a wildcard, names no file.
std::string TypedName(const InputName& name) {
  if (name.error != 0) RaiseStop(name.error);
  if (!name.typeable || HasWildcard(name.typed)) RaiseStop(err::kBadFileName);
  return name.typed;
}

bool Exists(TextFiles& files, std::string_view typedName) {
  return files.PresenceOf(typedName) == Presence::File;
}

// The input must be there: a file, or a stream (a pipe, a device) that is read
// once as it comes. Returns which of the two.
Presence CheckInput(FileSystem& fileSystem, const std::string& typedName) {
  const PresenceAnswer answer = FindPresence(fileSystem, typedName);
  if (answer.error != 0) RaiseStop(answer.error);
  if (answer.presence != Presence::File && answer.presence != Presence::Stream) {
    RaiseStop(err::kFileNotFound);
  }
  return answer.presence;
}

ConversionJob JobFor(const BatchOptions& options, std::string input, std::string output) {
  ConversionJob job = options.conversion;
  job.inputFileName = std::move(input);
  job.outputFileName = std::move(output);
  job.writeMode =
      options.existing == ExistingOutput::Append ? WriteMode::Append : WriteMode::Overwrite;
  return job;
}

// Sets the job's layout to the columns of the input's first lines and names
// them; returns 0, or the status of an input whose columns are not found,
// with its line written. A stream cannot be read twice, so it has none.
int FindColumns(const BatchOptions& options, const InputName& input, Presence presence,
                TextFiles& files, BatchStreams& streams, ConversionJob& job) {
  if (presence != Presence::File) {
    streams.writeError(NoColumnsInStreamLine(*streams.texts, input.shown));
    return err::kNoColumnLayout;
  }
  const std::optional<FieldLayout> layout =
      InferColumns(ReadFirstLines(files, job.inputFileName, kInferenceLines));
  if (!layout) {
    streams.writeError(NoColumnsLine(*streams.texts, input.shown));
    return err::kNoColumnLayout;
  }
  job.layout = *layout;
  if (!options.quiet) streams.writeError(ColumnsFoundLine(*streams.texts, input.shown, *layout));
  return 0;
}

// The steps of one file in the dialogue's order: the input must be there,
// an output that is there is only touched when asked, the preview's lines are
// read, then the pass. Returns 0 or the error number, with its line written.
int ConvertOne(const BatchOptions& options, const InputName& input, FileSystem& fileSystem,
               BatchStreams& streams) {
  TextFiles files(fileSystem);
  const InputName output = options.output
                               ? NameFromArgument(WithDefaultExtension(
                                     fileSystem, *options.output, options.conversion.outputFormat))
                               : NameFromArgument(DerivedOutputName(
                                     fileSystem, input.shown, options.conversion.outputFormat));
  ProgressLine progress(streams, input.shown);
  try {
    const std::string inputName = TypedName(input);
    const Presence inputPresence = CheckInput(fileSystem, inputName);
    const std::string outputName = TypedName(output);
    if (options.existing == ExistingOutput::Refuse && Exists(files, outputName)) {
      const SameFileAnswer same = FindSameFile(fileSystem, inputName, outputName);
      if (same.error != 0) RaiseStop(same.error);
      if (same.same) RaiseStop(err::kPathFileAccessError);
      streams.writeError(ExistingOutputLine(*streams.texts, input.shown, output.shown));
      return kFileAlreadyExists;
    }
    ConversionJob job = JobFor(options, inputName, outputName);
    if (options.inferColumns) {
      if (const int status = FindColumns(options, input, inputPresence, files, streams, job);
          status != 0) {
        return status;
      }
    } else if (inputPresence == Presence::File) {
      // A stream cannot be read twice: its first lines go to the pass alone.
      ReadPreviewLines(files, inputName);
    }
    const PassCounts counts = RunConversionPass(job, files, &progress);
    progress.Clear();
    if (!options.quiet) {
      // A GSI block without coordinates is counted as a points-only pass
      // counts a line without them.
      const bool countsLeftOut = job.pointsOnly || job.reading.format == LineFormat::Gsi;
      streams.writeError(
          SuccessLine(*streams.texts, input.shown, output.shown, counts, countsLeftOut));
    }
    if (const std::string warning = DecimalCommaWarning(*streams.texts, input.shown, counts);
        !warning.empty()) {
      streams.writeError(warning);
    }
    return 0;
  } catch (const ReaderStop& stop) {
    progress.Clear();
    streams.writeError(ReaderStopLine(*streams.texts, input.shown, stop));
    return stop.ErrorNumber();
  } catch (const RuntimeStop& stop) {
    progress.Clear();
    streams.writeError(FailureLine(*streams.texts, input.shown, stop.ErrorNumber()));
    return stop.ErrorNumber();
  } catch (const std::bad_alloc&) {
    progress.Clear();
    streams.writeError(FailureLine(*streams.texts, input.shown, err::kOutOfMemory));
    return err::kOutOfMemory;
  }
}

int ShowRuler(const InputName& input, FileSystem& fileSystem, BatchStreams& streams) {
  TextFiles files(fileSystem);
  int error = 0;
  try {
    const std::string inputName = TypedName(input);
    CheckInput(fileSystem, inputName);
    // The suggestion looks at the lines the columns would be found from.
    std::vector<std::string> lines = ReadFirstLines(files, inputName, kInferenceLines);
    const std::string suggestion = SuggestedReader(lines);
    if (lines.size() > kPreviewLines) lines.resize(kPreviewLines);
    const std::string text = PreviewText(lines) + SuggestionLine(*streams.texts, suggestion);
    if (!streams.writeOutput(text)) error = err::kDeviceIoError;
  } catch (const RuntimeStop& stop) {
    error = stop.ErrorNumber();
  } catch (const std::bad_alloc&) {
    error = err::kOutOfMemory;
  }
  if (error != 0) streams.writeError(FailureLine(*streams.texts, input.shown, error));
  return error;
}

}  // namespace

int RunBatch(std::span<const std::string_view> arguments, FileSystem& fileSystem,
             BatchStreams& streams) {
  const BatchParse parse = ParseBatchArguments(arguments, *streams.texts);
  if (!parse.options) {
    streams.writeError(parse.refusal);
    return kBadUsageStatus;
  }
  const BatchOptions& options = *parse.options;
  std::vector<InputName> inputs;
  for (const std::string& argument : options.inputs) {
    AddInputNames(fileSystem, argument, streams.expandWildcards, inputs);
  }
  // A wildcard the program expanded itself may stand for several files.
  if ((options.output || options.ruler) && inputs.size() != 1) {
    streams.writeError(
        "koordkonv: " +
        Fill(streams.texts->needsOneInputNotMore,
             {options.ruler ? "--ruler" : "--output", std::to_string(inputs.size())}) +
        "\n");
    return kBadUsageStatus;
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
