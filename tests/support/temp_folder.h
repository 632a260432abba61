#pragma once
// A fresh folder under the system's temporary directory, removed with all it
// holds when the fixture goes. Paths and names are UTF-8, the file layer's
// disk names, on every system.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kk::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const noexcept { return path_; }
  // The path of `name` inside the folder ("/" joins them on every system).
  std::string operator/(std::string_view name) const;

  // Writes `bytes` as the whole file `name` (created or replaced).
  void Write(std::string_view name, std::string_view bytes) const;
  void MakeFolder(std::string_view name) const;
  // Makes `name` a symbolic link to the path `target` (a file, a folder or
  // nothing); false on Windows where none can be made (Wine, or no right to
  // make one). POSIX always makes them: a failure there throws.
  bool MakeLink(const std::string& target, std::string_view name) const;

 private:
  std::string path_;
};

// The system's path for a UTF-8 path.
std::filesystem::path DiskPath(const std::string& path);
// The whole content of a file; a file that cannot be opened fails the test.
std::string ReadWhole(const std::string& path);
// Whether anything is there by that name; a link counts, even to nothing.
bool Exists(const std::string& path);
// Whether the system marks the file hidden, which leaves it out of a
// Windows listing: Windows' hidden attribute, which Wine also gives to every
// name that begins with "."; never on POSIX, where that "." is all there is.
bool HiddenBySystem(const std::string& path);
// The names of a folder's entries (UTF-8) in the order the system lists them.
std::vector<std::string> EntryNames(const std::string& folder);

}  // namespace kk::test
