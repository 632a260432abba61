#pragma once
// A fresh folder under the system's temporary directory, removed with all it
// holds when the fixture goes.

#include <string>
#include <string_view>

namespace kk::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const noexcept { return path_; }
  // The path of `name` inside the folder.
  std::string operator/(std::string_view name) const;

  // Writes `bytes` as the whole file `name` (created or replaced).
  void Write(std::string_view name, std::string_view bytes) const;
  void MakeFolder(std::string_view name) const;

 private:
  std::string path_;
};

// The whole content of a file; a file that cannot be opened fails the test.
std::string ReadWhole(const std::string& path);
bool Exists(const std::string& path);

}  // namespace kk::test
