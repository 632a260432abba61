/*
 * Gives a test its own folder on disk, with helpers to fill it and look into it. Paths are held as
 * UTF-8 strings; the helpers pass them through DiskPath to reach the disk, and names read back
 * return through Utf8Of. The folder lasts from the constructor to the destructor, and the platform
 * branches differ in how they make folders and links.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <random>

#include "platform/windows/windows_api.h"
#else
#include <stdlib.h>
#endif

namespace kk::test {
namespace fs = std::filesystem;
namespace {

std::string Utf8Of(const fs::path& path) {
  // u8string() holds char8_t, a type distinct from char, so the bytes are copied across one by
  // one.
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

#ifdef _WIN32
// Windows has no mkdtemp: a random name is tried until one is new.
std::string MakeUniqueFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("kk-" + std::to_string(random() % 1'000'000'000));
    // False means the folder was already there, so another name is tried and a folder in use is
    // not shared.
    if (fs::create_directory(candidate)) return Utf8Of(candidate);
  }
  throw std::runtime_error("no new temporary folder");
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
  const fs::path targetPath = DiskPath(target);
  std::error_code ignored;
  // Windows tells folder links from file links when they are made; a target that does not exist
  // gets a file link.
  const DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE |
                      (fs::is_directory(targetPath, ignored) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
  const fs::path linkPath = DiskPath(link);
  CreateSymbolicLinkW(linkPath.c_str(), targetPath.c_str(), flags);
  // Judged by what is there: only a reparse point is a link.
  const DWORD attributes = GetFileAttributesW(linkPath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
#else
std::string MakeUniqueFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kk-XXXXXX";
  // mkdtemp replaces the six X's in place, so the pattern must be writable and afterwards holds
  // the new folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

bool MakeSymbolicLink(const std::string& target, const std::string& link) {
  fs::create_symlink(DiskPath(target), DiskPath(link));
  return true;
}
#endif

}  // namespace

TempFolder::TempFolder() : path_(MakeUniqueFolder()) {}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // With an error code a failed removal does not throw; an exception leaving the destructor would
  // end the test program.
  fs::remove_all(DiskPath(path_), ignored);
}

std::string TempFolder::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(DiskPath(*this / name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in error, so this check covers it too.
  if (!out) throw std::runtime_error("cannot write fixture file");
}

void TempFolder::MakeFolder(std::string_view name) const {
  fs::create_directory(DiskPath(*this / name));
}

bool TempFolder::MakeLink(const std::string& target, std::string_view name) const {
  return MakeSymbolicLink(target, *this / name);
}

fs::path DiskPath(const std::string& path) {
#ifdef _WIN32
  // The system's names are UTF-16: the UTF-8 bytes are converted.
  return fs::path(std::u8string(path.begin(), path.end()));
#else
  return fs::path(path);  // the bytes as they are
#endif
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(DiskPath(path), std::ios::binary);
  // EXPECT lets the test run on, and the caller then gets an empty string.
  EXPECT_TRUE(in.is_open()) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself; following it would report a link to nothing as
  // absent.
  return fs::exists(fs::symlink_status(DiskPath(path), ignored));
}

bool HiddenBySystem([[maybe_unused]] const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(DiskPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
#else
  return false;
#endif
}

std::vector<std::string> EntryNames(const std::string& folder) {
  std::vector<std::string> names;
  // The iterator leaves out "." and ".." and does not go down into subfolders.
  for (const auto& entry : fs::directory_iterator(DiskPath(folder))) {
    names.push_back(Utf8Of(entry.path().filename()));
  }
  return names;
}

}  // namespace kk::test
