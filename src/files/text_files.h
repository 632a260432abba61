#pragma once
// Text files under small file numbers, and the directory listing. Every
// failure raises a RuntimeStop with the error number of the file layer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/source_location.h"

namespace kk {

enum class FileMode { ForInput, ForOutput, ForAppend };

class FileSystem;  // the operating system's side, in files/file_system.h

class TextFiles {
 public:
  explicit TextFiles(FileSystem& fileSystem);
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
  // `line`, which ends in its CR LF, in one write request as it stands, so
  // that a process killed at any moment leaves whole lines. A write the
  // system takes only in part is cut back, where the bytes behind the line's
  // start are the run's own, before the stop is raised.
  void PutWholeLine(std::int16_t number, std::string_view line,
                    SourceLocation where = SourceLocation::current());
  void CloseAll(SourceLocation where = SourceLocation::current());

  // Directory search for ordinary files by mask; "" when nothing (more)
  // matches. A name without wildcards is looked up directly, so a hidden file
  // or a dangling link named in full is found. A search that cannot look
  // (a folder that cannot be read, a failing look-up) stops the run.
  std::string ListFirst(std::string_view mask, SourceLocation where = SourceLocation::current());
  std::string ListNext(SourceLocation where = SourceLocation::current());

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kk
