#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>

namespace kk::e2e {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Creates the file `name` (raw bytes) holding `content`.
  void Put(std::string_view name, std::string_view content) const;

 private:
  std::string path_;
};

}  // namespace kk::e2e
