#pragma once
// Text files under small file numbers, and the directory listing. Every
// failure raises a RuntimeStop with the error number of the file layer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/source_location.h"
#include "files/file_names.h"
#include "files/name_presence.h"

namespace kk {

// ForNew makes the output file: an ordinary file of that name that is there
// by now is another writer's, and the open stops with 58 without touching it.
enum class FileMode { ForInput, ForOutput, ForAppend, ForNew };

// How names are taken. A typed name is cut to 255 bytes, and a pipe or a
// device reached through one is read but never written. A name from a
// command line is used whole, "-" is the standard input or output, and a
// pipe or a device is read and written in the order the bytes come.
enum class NameRules { Typed, CommandLine };

// The name that stands for the standard input or output under command-line rules.
inline constexpr std::string_view kStandardStreamName = "-";

class TextFiles {
 public:
  // Names are read in `form`: typed code page 437 names, or the UTF-8 names
  // of files on disk, taken as they are.
  explicit TextFiles(FileSystem& fileSystem, NameRules rules = NameRules::Typed,
                     NameForm form = NameForm::Typed);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  void OpenFile(std::string_view name, std::int16_t number, FileMode mode,
                SourceLocation where = SourceLocation::current());
  std::string ReadLine(std::int16_t number, SourceLocation where = SourceLocation::current());
  // The same line as ReadLine, valid until the next call on this file: a
  // view into the read block when the line lies within it, else `spare`
  // holds it (the conversion reads every line through one string).
  [[nodiscard]] std::string_view ReadLineInto(std::int16_t number, std::string& spare,
                                              SourceLocation where = SourceLocation::current());
  bool AtEnd(std::int16_t number, SourceLocation where = SourceLocation::current());
  // How far the reader of an input file has come: the bytes behind it, and
  // the file's length now.
  std::uint64_t BytesRead(std::int16_t number, SourceLocation where = SourceLocation::current());
  std::uint64_t InputLength(std::int16_t number, SourceLocation where = SourceLocation::current());
  // Whether a file is open under `number`.
  bool IsOpen(std::int16_t number) const noexcept;
  // The number of the line being read or read last, from 1; 0 before the first.
  std::uint64_t LineNumber(std::int16_t number, SourceLocation where = SourceLocation::current());
  // `line`, which ends in its CR LF, in one write request as it stands, so
  // that a process killed at any moment leaves whole lines. A write the
  // system takes only in part is cut back, where the bytes behind the line's
  // start are the run's own, before the stop is raised.
  void PutWholeLine(std::int16_t number, std::string_view line,
                    SourceLocation where = SourceLocation::current());
  void CloseAll(SourceLocation where = SourceLocation::current());
  // Which file is open under `number`, by identity.
  FileIdentity Identity(std::int16_t number, SourceLocation where = SourceLocation::current());
  // Takes away the file that the last ForNew open under `number` made, once
  // it is closed, when it is still that file and still empty, so that a
  // failed pass leaves nothing new behind. True when it was removed; false
  // when there was none or it holds bytes; a look-up or removal that fails
  // stops the run.
  bool RemoveIfMadeEmpty(std::int16_t number, SourceLocation where = SourceLocation::current());

  // Directory search for ordinary files by mask; "" when nothing (more)
  // matches. A name without wildcards is looked up directly, so a hidden file
  // or a dangling link named in full is found. A search that cannot look
  // (a folder that cannot be read, a failing look-up) stops the run.
  std::string ListFirst(std::string_view mask, SourceLocation where = SourceLocation::current());
  std::string ListNext(SourceLocation where = SourceLocation::current());

  // What a typed name stands for, the one test of "the file is there" (a
  // look-up that fails stops the run): a File when ListFirst finds one (so a
  // mask that lists a file counts), else whatever else is there.
  Presence PresenceOf(std::string_view name, SourceLocation where = SourceLocation::current());
  // Whether the last OpenFile stopped because another writer (another run,
  // another program) holds the file.
  bool LastOpenMetAHold() const noexcept;
  // The system the files live on, for its rules of paths.
  const FileSystem& System() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kk
