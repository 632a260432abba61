/*
 * Forwards each FileSystem call to a wrapped instance and hands back that instance's result
 * unchanged. The four transfer calls first raise a counter and note the size asked for, then
 * forward, so a request that fails or moves fewer bytes is still recorded at its full size. Opens,
 * descriptions, listings and the other calls go through untallied.
 */
#pragma once
// A FileSystem that passes every call to another one and counts the read and
// write requests, so tests can hold the file layer to its system calls.

#include <cstddef>
#include <vector>

#include "files/file_system.h"

namespace kk::test {

class CountingFileSystem final : public FileSystem {
 public:
  // Keeps only a reference, so `inner` must outlive this object.
  explicit CountingFileSystem(FileSystem& inner) : inner_(inner) {}

  // Starts at zero and is not reset here. Each read adds one to `reads` and one entry to
  // `readSizes`, so the two agree; writes pair up the same way.
  std::size_t reads = 0;
  std::size_t writes = 0;
  std::vector<std::size_t> readSizes;   // bytes asked for, per request
  std::vector<std::size_t> writeSizes;  // bytes handed over, per request

  OpenResult Open(const std::string& path, OpenIntent intent) override {
    return inner_.Open(path, intent);
  }
  TransferResult ReadAt(FileHandle handle, char* buffer, std::size_t size,
                        std::uint64_t offset) override {
    // Positioned and sequential reads share one tally: a ReadAt of 4096 bytes followed by a
    // ReadNext of 100 gives `reads` 2 and `readSizes` {4096, 100}.
    ++reads;
    readSizes.push_back(size);
    return inner_.ReadAt(handle, buffer, size, offset);
  }
  TransferResult ReadNext(FileHandle handle, char* buffer, std::size_t size) override {
    ++reads;
    readSizes.push_back(size);
    return inner_.ReadNext(handle, buffer, size);
  }
  TransferResult WriteNext(FileHandle handle, const char* data, std::size_t size) override {
    ++writes;
    writeSizes.push_back(size);
    return inner_.WriteNext(handle, data, size);
  }
  OpenResult OpenStandard(OpenIntent intent) override { return inner_.OpenStandard(intent); }
  TransferResult WriteAt(FileHandle handle, const char* data, std::size_t size,
                         std::uint64_t offset) override {
    // Adds to the same tally as WriteNext, so `writeSizes` holds both kinds in the order they were
    // made.
    ++writes;
    writeSizes.push_back(size);
    return inner_.WriteAt(handle, data, size, offset);
  }
  FileFacts Describe(FileHandle handle) override { return inner_.Describe(handle); }
  int HoldForWriting(FileHandle handle) override { return inner_.HoldForWriting(handle); }
  int SetLength(FileHandle handle, std::uint64_t length) override {
    return inner_.SetLength(handle, length);
  }
  int Close(FileHandle handle) override { return inner_.Close(handle); }
  LookUpResult LookUp(const std::string& path) override { return inner_.LookUp(path); }
  ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return inner_.ListFolder(folder, names);
  }
  int Remove(const std::string& path) override { return inner_.Remove(path); }
  FileFacts DescribePath(const std::string& path) override { return inner_.DescribePath(path); }
  ListResult ListCaseVariants(const std::string& folder, std::string_view name,
                              std::vector<std::string>& names) override {
    return inner_.ListCaseVariants(folder, name, names);
  }
  bool IsFolderSeparator(char c) const noexcept override { return inner_.IsFolderSeparator(c); }
  std::size_t RootLength(std::string_view path) const noexcept override {
    return inner_.RootLength(path);
  }

 private:
  FileSystem& inner_;
};

}  // namespace kk::test
