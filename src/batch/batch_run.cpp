#include "batch/batch_run.h"

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/call_words.h"
#include "base/run_end.h"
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
#include "files/folder_lookup.h"
#include "files/listed_folders.h"
#include "files/name_presence.h"
#include "files/same_file.h"
#include "files/text_files.h"

namespace kk {
namespace {

// A file refused before anything of it was read or written, with the cause.
struct Refused {
  Failure failure;
};

[[noreturn]] void Refuse(int error, FailureCause cause) { throw Refused{{error, cause, 0}}; }

bool IsStandardStream(std::string_view name) { return name == kStandardStreamName; }

// How the file layer takes the names of one conversion: as typed names,
// found as the dialogue finds them, while the input's and the output's have
// a code page 437 form (an output named after the input has one when the
// input has); else both as names on disk, exactly as given.
NameForm FormFor(const BatchOptions& options, const InputName& input) {
  const bool outputTypeable = !options.output || NameFromArgument(*options.output).typeable;
  return input.typeable && outputTypeable ? NameForm::Typed : NameForm::OnDisk;
}

// What the file layer is given for a name in `form`: code page 437, as a
// typed name; or the name on disk, a typeable one as the file it finds. A
// name that holds a wildcard names no file.
std::string FileLayerName(FileSystem& fileSystem, const InputName& name, NameForm form) {
  const bool pattern = HasWildcard(name.shown);
  if (name.error != 0) {
    Refuse(name.error, pattern ? FailureCause::NoMatch : FailureCause::None);
  }
  if (pattern) Refuse(err::kBadFileName, FailureCause::NoMatch);
  if (form == NameForm::Typed) return name.typed;
  if (!name.typeable || IsStandardStream(name.shown)) return name.shown;
  const FoundName found = FindTypedName(fileSystem, name.typed);
  if (found.error != 0) RaiseStop(found.error);
  return found.path;
}

// What a name stands for, and the name to open; the standard stream's name
// stands for a stream.
PresenceAnswer AnswerFor(FileSystem& fileSystem, const std::string& typedName, NameForm form) {
  if (IsStandardStream(typedName) || fileSystem.IsStreamPath(typedName)) {
    return {Presence::Stream, typedName, 0};
  }
  PresenceAnswer answer = FindPresence(fileSystem, typedName, form);
  if (answer.error != 0) RaiseStop(answer.error);
  return answer;
}

Presence PresenceOf(FileSystem& fileSystem, const std::string& typedName, NameForm form) {
  return AnswerFor(fileSystem, typedName, form).presence;
}

// The input must be there: a file, or a stream (a pipe, a device) that is
// read once as it comes.
Presence CheckInput(FileSystem& fileSystem, const std::string& typedName, NameForm form) {
  const Presence presence = PresenceOf(fileSystem, typedName, form);
  if (presence == Presence::Folder) Refuse(err::kFileNotFound, FailureCause::Folder);
  if (presence == Presence::Missing) RaiseStop(err::kFileNotFound);
  return presence;
}

// The output's name as the messages show it: --output as given, with the
// format's extension unless it names a device, a pipe or a folder (which are
// taken as named), or the standard output; else the input's name with the
// format's extension, and the standard output for the standard input or
// the system's name of a stream or device, beside which no file is made.
InputName OutputFor(const BatchOptions& options, const InputName& input, FileSystem& fileSystem) {
  const OutputFormat format = options.conversion.outputFormat;
  if (!options.output) {
    if (IsStandardStream(input.shown) || fileSystem.IsStreamPath(input.shown)) {
      return NameFromArgument(kStandardStreamName);
    }
    return NameFromArgument(DerivedOutputName(fileSystem, input.shown, format));
  }
  const InputName given = NameFromArgument(*options.output);
  if (IsStandardStream(given.shown) || fileSystem.IsStreamPath(given.shown) || !given.typeable ||
      given.typed.empty()) {
    return given;
  }
  const PresenceAnswer named = FindPresence(fileSystem, given.typed);
  if (named.error != 0 || named.presence == Presence::Stream ||
      named.presence == Presence::Folder) {
    return given;  // a look-up that failed is met again, and reported, below
  }
  return NameFromArgument(WithDefaultExtension(fileSystem, *options.output, format));
}

// An output that is not there is made new, so that one another program
// makes meanwhile is refused, not replaced; one that is there is appended
// to or replaced as the options say.
ConversionJob JobFor(const BatchOptions& options, std::string input, std::string output,
                     Presence outputPresence) {
  ConversionJob job = options.conversion;
  job.inputFileName = std::move(input);
  job.outputFileName = std::move(output);
  job.writeMode =
      options.existing == ExistingOutput::Append ? WriteMode::Append : WriteMode::Overwrite;
  if (outputPresence == Presence::Missing) job.writeMode = WriteMode::CreateNew;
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

// After a stop: the files closed, and an output that this file made and
// that got no record taken away again. True when an output of this file is
// left, which is then remembered as written by this call.
bool SettleAfterStop(TextFiles& files, const PassTrack& track, const std::string& input,
                     WrittenOutputs& written) {
  try {
    files.CloseAll();
  } catch (const RuntimeStop&) {
    // The stop that brought us here is the news.
  }
  if (!track.outputOpened) return false;
  bool left = true;
  if (track.counts.points == 0) {
    try {
      left = !files.RemoveIfMadeEmpty(kOutputFileNumber);
    } catch (const RuntimeStop&) {
      // It could not be taken away: it is still there.
    }
  }
  if (left) written.insert_or_assign(KeyOf(track.outputIdentity), input);
  return left;
}

// A stop's line, with what it left in the output behind it. An append that
// added nothing left the file as it was.
std::string StopLine(const Messages& texts, std::string line, bool left, const PassTrack& track,
                     const ConversionJob& job, std::string_view output) {
  const bool appended = job.writeMode == WriteMode::Append;
  if (!left || (appended && track.counts.points == 0)) return line;
  return WithOutputLeft(texts, std::move(line), output, track.counts.points, appended);
}

// How far a file had come when a stop was raised, to name its cause.
struct Progress {
  bool passStarted = false;
  Presence output = Presence::Missing;
};

// The cause of a stop, from where it came: the input's open, the output's
// open, or a line (whose number is named).
Failure Explain(int error, TextFiles& files, const Progress& reached) {
  Failure failure{error, FailureCause::None, 0};
  // The system's "access denied" is 75; a lock or a write-protected medium 70.
  const bool refused = error == err::kPathFileAccessError || error == err::kPermissionDenied;
  if (!files.IsOpen(kInputFileNumber)) {
    if (refused) failure.cause = FailureCause::Unreadable;
    return failure;
  }
  if (reached.passStarted && !files.IsOpen(kOutputFileNumber)) {
    if (refused) {
      failure.cause =
          reached.output == Presence::File ? FailureCause::Unwritable : FailureCause::FolderClosed;
    }
    if (error == err::kDeviceUnavailable) failure.cause = FailureCause::NoReader;
    if (error == err::kPermissionDenied && files.LastOpenMetAHold()) {
      failure.cause = FailureCause::InUse;
    }
    return failure;
  }
  // An empty input has no line to name.
  if (error != err::kInputPastEnd) failure.line = files.LineNumber(kInputFileNumber);
  return failure;
}

// What one call has done so far, for its closing line.
struct Tally {
  std::uint64_t converted = 0;
  std::uint64_t points = 0;
  std::uint64_t failed = 0;
};

// A file that did not come to its end is a failed one; the records it was
// left with are written all the same.
void CountUnfinished(Tally& tally, bool outputLeft, const PassTrack& track) {
  ++tally.failed;
  if (outputLeft) tally.points += track.counts.points;
}

// Sets the job's layout to the columns found from the input's first lines;
// returns the line that refuses an input without them, else "". A stream
// cannot be read twice, so its columns cannot be found.
std::string FindColumns(TextFiles& files, Presence presence, const Messages& texts,
                        std::string_view shown, ConversionJob& job) {
  if (presence != Presence::File) return NoColumnsInStreamLine(texts, shown);
  const std::optional<FieldLayout> layout =
      InferColumns(ReadFirstLines(files, job.inputFileName, kInferenceLines));
  if (!layout) return NoColumnsLine(texts, shown);
  job.layout = *layout;
  return {};
}

// The steps of one file in the dialogue's order: the input must be there,
// an output that is there is only touched when asked (and never when this
// call wrote it from another input), the preview's lines are read, then the
// pass. Returns 0 or the error number, with its line written; after a stop
// the line says what the output holds, and an output made for nothing is
// taken away. A signal passes through, after the line that says how far the
// file came.
int ConvertOne(const BatchOptions& options, const InputName& input, FileSystem& fileSystem,
               BatchStreams& streams, Tally& tally, WrittenOutputs& written) {
  const NameForm form = FormFor(options, input);
  TextFiles files(fileSystem, NameRules::CommandLine, form);
  const Messages& texts = *streams.texts;
  ProgressLine progress(streams, input.shown);
  Progress reached;
  Failure failure{0, FailureCause::None, 0};
  PassTrack track;
  ConversionJob job;
  InputName output;
  std::string readerLine;  // a line the reader refused says why, in place of FailureLine
  try {
    output = OutputFor(options, input, fileSystem);
    const std::string inputName = FileLayerName(fileSystem, input, form);
    const Presence inputPresence = CheckInput(fileSystem, inputName, form);
    const std::string outputName = FileLayerName(fileSystem, output, form);
    const PresenceAnswer outputAnswer = AnswerFor(fileSystem, outputName, form);
    reached.output = outputAnswer.presence;
    if (reached.output == Presence::Folder) Refuse(err::kFileAlreadyExists, FailureCause::Folder);
    if (reached.output == Presence::File && options.existing != ExistingOutput::Append) {
      if (const std::string* earlier = EarlierInput(fileSystem, outputAnswer.path, written)) {
        streams.writeError(WrittenBeforeLine(texts, input.shown, output.shown, *earlier));
        ++tally.failed;
        return kFileAlreadyExists;
      }
    }
    if (reached.output == Presence::File && inputPresence == Presence::File) {
      const SameFileAnswer same = FindSameFile(fileSystem, inputName, outputName, form);
      if (same.error != 0) RaiseStop(same.error);
      if (same.same) Refuse(err::kPathFileAccessError, FailureCause::SameFile);
    }
    if (reached.output == Presence::File && options.existing == ExistingOutput::Refuse) {
      streams.writeError(ExistingOutputLine(texts, input.shown, output.shown));
      ++tally.failed;
      return kFileAlreadyExists;
    }
    job = JobFor(options, inputName, outputName, reached.output);
    if (options.inferColumns) {
      if (const std::string refusal = FindColumns(files, inputPresence, texts, input.shown, job);
          !refusal.empty()) {
        streams.writeError(refusal);
        ++tally.failed;
        return err::kNoColumnLayout;
      }
      if (!options.quiet) streams.writeError(ColumnsFoundLine(texts, input.shown, job.layout));
    } else if (inputPresence == Presence::File) {
      // A stream cannot be read twice: its first lines go to the pass alone.
      ReadPreviewLines(files, inputName);
    }
    reached.passStarted = true;
    RunConversionPass(job, files, track, &progress);
    written.insert_or_assign(KeyOf(track.outputIdentity), input.shown);
    const PassCounts& counts = track.counts;
    progress.Clear();
    ++tally.converted;
    tally.points += counts.points;
    if (!options.quiet) {
      // A GSI block without coordinates is counted as a points-only pass
      // counts a line without them.
      const bool countsLeftOut = job.pointsOnly || job.reading.format == LineFormat::Gsi;
      streams.writeError(SuccessLine(texts, input.shown, output.shown, counts, countsLeftOut));
    }
    streams.writeError(DecimalCommaWarning(texts, input.shown, counts));
    streams.writeError(ZeroPointsWarning(texts, input.shown, counts));
    streams.writeError(NulBytesWarning(texts, input.shown, counts));
    return 0;
  } catch (const Interrupted&) {
    progress.Clear();
    const bool left = SettleAfterStop(files, track, input.shown, written);
    streams.writeError(InterruptedLine(texts, input.shown, left ? output.shown : std::string(),
                                       track.counts.points, job.writeMode == WriteMode::Append));
    CountUnfinished(tally, left, track);
    throw;
  } catch (const Refused& refused) {
    failure = refused.failure;
  } catch (const ReaderStop& stop) {
    failure = {stop.ErrorNumber(), FailureCause::None, stop.LineNumber()};
    readerLine = ReaderStopLine(texts, input.shown, stop);
  } catch (const RuntimeStop& stop) {
    failure = Explain(stop.ErrorNumber(), files, reached);
  } catch (const std::bad_alloc&) {
    failure = {err::kOutOfMemory, FailureCause::None, 0};
  }
  progress.Clear();
  const bool left = SettleAfterStop(files, track, input.shown, written);
  CountUnfinished(tally, left, track);
  streams.writeError(
      StopLine(texts, readerLine.empty() ? FailureLine(texts, input.shown, failure) : readerLine,
               left, track, job, output.shown));
  return failure.error;
}

int ShowRuler(const InputName& input, FileSystem& fileSystem, BatchStreams& streams) {
  const NameForm form = input.typeable ? NameForm::Typed : NameForm::OnDisk;
  TextFiles files(fileSystem, NameRules::CommandLine, form);
  Failure failure{0, FailureCause::None, 0};
  try {
    const std::string inputName = FileLayerName(fileSystem, input, form);
    CheckInput(fileSystem, inputName, form);
    // The suggestion looks at the lines the columns would be found from.
    std::vector<std::string> lines = ReadFirstLines(files, inputName, kInferenceLines);
    const std::string suggestion = SuggestedReader(lines);
    if (lines.size() > kPreviewLines) lines.resize(kPreviewLines);
    const std::string text = PreviewText(lines) + SuggestionLine(*streams.texts, suggestion);
    if (!streams.writeOutput(text)) failure.error = err::kDeviceIoError;
  } catch (const Refused& refused) {
    failure = refused.failure;
  } catch (const RuntimeStop& stop) {
    failure = Explain(stop.ErrorNumber(), files, Progress{});
  } catch (const std::bad_alloc&) {
    failure.error = err::kOutOfMemory;
  }
  if (failure.error != 0) streams.writeError(FailureLine(*streams.texts, input.shown, failure));
  return failure.error;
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
    return kBadUsageStatus;
  }
  int status = 0;
  Tally tally;
  WrittenOutputs written;
  try {
    if (options.ruler) return ShowRuler(inputs.front(), listed, streams);
    for (const InputName& input : inputs) {
      ThrowIfInterrupted();
      const int error = ConvertOne(options, input, listed, streams, tally, written);
      if (status == 0) status = error;
    }
  } catch (const Interrupted& interrupted) {
    status = 128 + interrupted.signal;
  }
  // Quiet and all well: nothing to say.
  if (inputs.size() > 1 && !(options.quiet && tally.failed == 0)) {
    streams.writeError(ClosingLine(*streams.texts, tally.converted, tally.points, tally.failed));
  }
  return status;
}

}  // namespace kk
