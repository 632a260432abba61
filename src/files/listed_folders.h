#pragma once
// A file system that lists each folder once and keeps the listing, with an
// index by name, so that many look-ups in one folder cost the same each
// however many files it holds.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/file_system.h"

namespace kk {

// Passes every call on to `inner`, except that a folder is listed on the
// system once, at its first listing, and is then answered from what was
// listed, kept up to date with the names opened for writing and removed
// through this object. Names that another program makes in the folder
// meanwhile are not in the listing; an exact name is looked up on the system
// every time all the same.
class ListedFolders final : public FileSystem {
 public:
  explicit ListedFolders(FileSystem& inner) : inner_(inner) {}

  OpenResult Open(const std::string& path, OpenIntent intent) override;
  TransferResult ReadAt(FileHandle handle, char* buffer, std::size_t size,
                        std::uint64_t offset) override {
    return inner_.ReadAt(handle, buffer, size, offset);
  }
  TransferResult ReadNext(FileHandle handle, char* buffer, std::size_t size) override {
    return inner_.ReadNext(handle, buffer, size);
  }
  TransferResult WriteNext(FileHandle handle, const char* data, std::size_t size) override {
    return inner_.WriteNext(handle, data, size);
  }
  OpenResult OpenStandard(OpenIntent intent) override { return inner_.OpenStandard(intent); }
  TransferResult WriteAt(FileHandle handle, const char* data, std::size_t size,
                         std::uint64_t offset) override {
    return inner_.WriteAt(handle, data, size, offset);
  }
  FileFacts Describe(FileHandle handle) override { return inner_.Describe(handle); }
  int HoldForWriting(FileHandle handle) override { return inner_.HoldForWriting(handle); }
  int SetLength(FileHandle handle, std::uint64_t length) override {
    return inner_.SetLength(handle, length);
  }
  int Close(FileHandle handle) override { return inner_.Close(handle); }
  LookUpResult LookUp(const std::string& path) override { return inner_.LookUp(path); }
  FileFacts DescribePath(const std::string& path) override { return inner_.DescribePath(path); }
  ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  ListResult ListCaseVariants(const std::string& folder, std::string_view name,
                              std::vector<std::string>& names) override;
  int Remove(const std::string& path) override;
  bool IsFolderSeparator(char c) const noexcept override { return inner_.IsFolderSeparator(c); }
  std::size_t RootLength(std::string_view path) const noexcept override {
    return inner_.RootLength(path);
  }
  bool IsStreamPath(std::string_view path) const noexcept override {
    return inner_.IsStreamPath(path);
  }

 private:
  // A folder's entries in its order; a removed one is left empty in place.
  struct Listing {
    std::vector<std::string> entries;
    std::unordered_map<std::string, std::vector<std::size_t>> byFoldedName;
  };

  // The folder's listing, listed now if it is not kept yet; nullptr with
  // `result` set when the system could not list it.
  Listing* Find(const std::string& folder, ListResult& result);
  // The kept listing of the folder `path` lies in, if any, and its base name.
  Listing* Kept(const std::string& path, std::string& base);
  static void Add(Listing& listing, const std::string& entry);

  FileSystem& inner_;
  std::map<std::string, Listing> listings_;
};

}  // namespace kk
