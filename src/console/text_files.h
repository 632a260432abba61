#pragma once
// Text files under small file numbers, and the directory listing. Every
// failure raises a RuntimeStop with the error number of the file layer.

#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

namespace kk {

enum class FileMode { ForInput, ForOutput, ForAppend };

class FileSystem;  // the operating system's side, in console/file_system.h

class TextFiles {
 public:
  explicit TextFiles(FileSystem& fileSystem);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  void OpenFile(std::string_view name, std::int16_t number, FileMode mode,
                std::source_location where = std::source_location::current());
  std::string ReadLine(std::int16_t number,
                       std::source_location where = std::source_location::current());
  // ReadLine into `line`, reusing its storage (the conversion reads every
  // line through one string).
  void ReadLineInto(std::int16_t number, std::string& line,
                    std::source_location where = std::source_location::current());
  bool AtEnd(std::int16_t number, std::source_location where = std::source_location::current());
  void PutText(std::int16_t number, std::string_view text,
               std::source_location where = std::source_location::current());
  void PutLineEnd(std::int16_t number,
                  std::source_location where = std::source_location::current());
  void CloseAll(std::source_location where = std::source_location::current());

  // Directory search by mask and attribute set; "" when nothing (more) matches.
  std::string ListFirst(std::string_view mask, int attributes,
                        std::source_location where = std::source_location::current());
  std::string ListNext(std::source_location where = std::source_location::current());

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kk
