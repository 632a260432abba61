#include "batch/batch_run.h"

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/run_end.h"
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
#include "files/listed_folders.h"
#include "files/name_presence.h"
#include "files/same_file.h"
#include "files/text_files.h"

namespace kk {
namespace {

constexpr int kBadUsage = 2;

// What the file layer is given for a name: code page 437, as a typed name.
// A name that has no such form, or holds a wildcard, names no file.
std::string TypedName(const InputName& name) {
  if (name.error != 0) RaiseStop(name.error);
  if (!name.typeable || HasWildcard(name.typed)) RaiseStop(err::kBadFileName);
  return name.typed;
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

ConversionJob JobFor(const BatchOptions& options, std::string input, std::string output,
                     WriteMode writeMode) {
  ConversionJob job;
  job.inputFileName = std::move(input);
  job.outputFileName = std::move(output);
  job.outputFormat = options.format;
  job.writeMode = writeMode;
  job.skipFlag = options.skipEverySecondLine;
  job.pointsOnly = options.pointsOnly;
  job.layout = options.layout;
  return job;
}

// The outputs this call has written, by identity (whatever name, case or
// link leads to them), each with the input it was written from.
using WrittenOutputs = std::map<std::pair<std::uint64_t, std::uint64_t>, std::string>;

std::pair<std::uint64_t, std::uint64_t> KeyOf(const FileIdentity& identity) {
  return {identity.device, identity.inode};
}

// The input an existing output at `path` was written from in this call, or
// nullptr when this call has not written it.
const std::string* EarlierInput(FileSystem& fileSystem, const std::string& path,
                                const WrittenOutputs& written) {
  if (written.empty()) return nullptr;
  const FileFacts facts = fileSystem.DescribePath(path);
  if (facts.error != 0) RaiseStop(facts.error);
  if (facts.kind != FileKind::Regular) return nullptr;
  const auto found = written.find(KeyOf(facts.identity));
  return found == written.end() ? nullptr : &found->second;
}

// One input's conversion, in the dialogue's order: the input must be there,
// an output that is there is only touched when asked (and never when this
// call wrote it from another input), the preview's lines are read, then the
// pass; after a stop, what is left of the output is told.
class FileConversion {
 public:
  FileConversion(const BatchOptions& options, const InputName& input, FileSystem& fileSystem,
                 BatchStreams& streams, WrittenOutputs& written)
      : options_(options),
        input_(input),
        fileSystem_(fileSystem),
        streams_(streams),
        written_(written),
        files_(fileSystem),
        output_(options.output
                    ? NameFromArgument(WithDefaultExtension(*options.output, options.format))
                    : NameFromArgument(DerivedOutputName(fileSystem, input.shown, options.format))),
        progress_(streams, input.shown) {}

  // Returns 0 or the error number, with the file's line written; a signal
  // passes through, after the line that says how far the file came.
  int Run() {
    try {
      return Convert();
    } catch (const Interrupted&) {
      progress_.Clear();
      const bool left = Settle();
      streams_.writeError(InterruptedLine(Texts(), input_.shown,
                                          left ? output_.shown : std::string(),
                                          track_.counts.points, Appended()));
      throw;
    } catch (const RuntimeStop& stop) {
      return Stopped(stop.ErrorNumber());
    } catch (const std::bad_alloc&) {
      return Stopped(err::kOutOfMemory);
    }
  }

 private:
  int Convert() {
    const std::string inputName = TypedName(input_);
    const Presence inputPresence = CheckInput(fileSystem_, inputName);
    const std::string outputName = TypedName(output_);
    const FoundName found = FindTypedName(fileSystem_, outputName);
    if (found.error != 0) RaiseStop(found.error);
    const bool exists = !found.listed.empty();
    const bool appending = options_.existing == ExistingOutput::Append;
    if (exists && !appending) {
      if (const std::string* earlier = EarlierInput(fileSystem_, found.path, written_)) {
        streams_.writeError(WrittenBeforeLine(Texts(), input_.shown, output_.shown, *earlier));
        return kFileAlreadyExists;
      }
    }
    if (exists && options_.existing == ExistingOutput::Refuse) {
      const SameFileAnswer same = FindSameFile(fileSystem_, inputName, outputName);
      if (same.error != 0) RaiseStop(same.error);
      if (same.same) RaiseStop(err::kPathFileAccessError);
      streams_.writeError(ExistingOutputLine(Texts(), input_.shown, output_.shown));
      return kFileAlreadyExists;
    }
    // A file that is not there now is made new: one that another program
    // makes meanwhile is refused, not replaced.
    if (exists) writeMode_ = appending ? WriteMode::Append : WriteMode::Overwrite;
    // A stream cannot be read twice: its first lines go to the pass alone.
    if (inputPresence == Presence::File) ReadPreviewLines(files_, inputName);
    RunConversionPass(JobFor(options_, inputName, outputName, writeMode_), files_, track_,
                      &progress_);
    Remember();
    progress_.Clear();
    if (!options_.quiet) {
      streams_.writeError(
          SuccessLine(Texts(), input_.shown, output_.shown, track_.counts, options_.pointsOnly));
    }
    return 0;
  }

  int Stopped(int error) {
    progress_.Clear();
    const bool left = Settle();
    // An append that added nothing left the file as it was.
    if (!left || (Appended() && track_.counts.points == 0)) {
      streams_.writeError(FailureLine(Texts(), input_.shown, error));
    } else {
      streams_.writeError(PartialFailureLine(Texts(), input_.shown, output_.shown, error,
                                             track_.counts.points, Appended()));
    }
    return error;
  }

  // The files closed, and an output this file made that got no record
  // taken away again. True when an output of this file is left.
  bool Settle() {
    try {
      files_.CloseAll();
    } catch (const RuntimeStop&) {
      // The stop that brought us here is the news.
    }
    if (!track_.outputOpened) return false;
    bool left = true;
    if (track_.counts.points == 0) {
      try {
        left = !files_.RemoveIfMadeEmpty(kOutputFileNumber);
      } catch (const RuntimeStop&) {
        // It could not be taken away: it is still there.
      }
    }
    if (left) Remember();
    return left;
  }

  void Remember() { written_.insert_or_assign(KeyOf(track_.outputIdentity), input_.shown); }
  bool Appended() const noexcept { return writeMode_ == WriteMode::Append; }
  const Messages& Texts() const noexcept { return *streams_.texts; }

  const BatchOptions& options_;
  const InputName& input_;
  FileSystem& fileSystem_;
  BatchStreams& streams_;
  WrittenOutputs& written_;
  TextFiles files_;
  const InputName output_;
  ProgressLine progress_;
  PassTrack track_;
  WriteMode writeMode_ = WriteMode::CreateNew;
};

int ShowRuler(const InputName& input, FileSystem& fileSystem, BatchStreams& streams) {
  TextFiles files(fileSystem);
  int error = 0;
  try {
    const std::string inputName = TypedName(input);
    CheckInput(fileSystem, inputName);
    const std::string text = PreviewText(ReadPreviewLines(files, inputName));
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
    return kBadUsage;
  }
  const BatchOptions& options = *parse.options;
  // One listing per folder for the whole call, kept up to date with the
  // outputs made, so that each file costs the same however many the folder holds.
  ListedFolders listed(fileSystem);
  std::vector<InputName> inputs;
  for (const std::string& argument : options.inputs) {
    AddInputNames(listed, argument, streams.expandWildcards, inputs);
  }
  // A wildcard the program expanded itself may stand for several files.
  if ((options.output || options.ruler) && inputs.size() != 1) {
    streams.writeError(
        "koordkonv: " +
        Fill(streams.texts->needsOneInputNotMore,
             {options.ruler ? "--ruler" : "--output", std::to_string(inputs.size())}) +
        "\n");
    return kBadUsage;
  }
  WrittenOutputs written;
  int status = 0;
  try {
    if (options.ruler) return ShowRuler(inputs.front(), listed, streams);
    for (const InputName& input : inputs) {
      ThrowIfInterrupted();
      const int error = FileConversion(options, input, listed, streams, written).Run();
      if (status == 0) status = error;
    }
  } catch (const Interrupted& interrupted) {
    return 128 + interrupted.signal;
  }
  return status;
}

}  // namespace kk
