/*
 * Makes a uniquely named directory under the system's temporary folder, writes files into it and
 * deletes the whole tree when the object goes.
 */
#include "e2e/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace kk::e2e {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kk-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern must be a writable string.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Put(std::string_view name, std::string_view content) const {
  std::ofstream file(path_ + "/" + std::string(name), std::ios::binary);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace kk::e2e
