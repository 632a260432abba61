#pragma once
// A FileSystem held in memory: files, folders (also ones that can be entered
// but not listed), dot-files and symbolic links, with faults on command: the
// Nth call of a kind fails with a chosen error number or, for reads and
// writes, takes or delivers fewer bytes than asked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace kk::test {

enum class FsCall { Open, Read, Write, Describe, SetLength, Close, LookUp, List, Hold, Remove };
inline constexpr std::size_t kFsCallKinds = 10;
const char* NameOf(FsCall call) noexcept;

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem();

  // The tree. Paths count from the working folder ("" and "." name it, a
  // leading "/" is ignored); the folder part must exist. A folder lists its
  // entries in the order they were made, after "." and "..".
  void AddFile(std::string_view path, std::string_view content);
  void AddFolder(std::string_view path, bool listable = true);
  // A symbolic link to `target`, a path from the working folder; it may lead
  // nowhere or round in a loop.
  void AddLink(std::string_view path, std::string_view target);

  // The bytes of the file `path` leads to; none when no file is there.
  std::optional<std::string> Content(std::string_view path) const;
  // Whether `path` itself is an entry (a link is one, wherever it leads).
  bool Holds(std::string_view path) const;

  // Faults, counted from now: the `nth` next call of `call` (1 = the very next
  // one) fails with `error` and changes nothing, except that a failing close
  // releases its handle all the same, and a failing listing leaves the
  // entries read before the failure in the names.
  void FailCall(FsCall call, std::size_t nth, int error);
  // The `nth` next read or write takes or delivers at most `count` bytes.
  void ShortenCall(FsCall call, std::size_t nth, std::size_t count);
  // Runs `hook` at the start of every later open, before the open looks at
  // the tree: another program acting between a check and an open.
  void BeforeOpen(std::function<void(const std::string& path, OpenIntent intent)> hook);
  // Calls of a kind so far, failed ones included.
  std::size_t Calls(FsCall call) const noexcept;
  std::size_t OpenHandles() const noexcept;

  OpenResult Open(const std::string& path, OpenIntent intent) override;
  TransferResult ReadAt(FileHandle handle, char* buffer, std::size_t size,
                        std::uint64_t offset) override;
  TransferResult WriteAt(FileHandle handle, const char* data, std::size_t size,
                         std::uint64_t offset) override;
  FileFacts Describe(FileHandle handle) override;
  // One writer's hold per file, as the systems give it: a second handle's
  // hold on the same file is refused with 70 until the first is closed.
  int HoldForWriting(FileHandle handle) override;
  int SetLength(FileHandle handle, std::uint64_t length) override;
  int Close(FileHandle handle) override;
  LookUpResult LookUp(const std::string& path) override;
  ListResult ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  int Remove(const std::string& path) override;

 private:
  enum class NodeType { File, Folder, Link };
  struct Node {
    NodeType type = NodeType::File;
    std::uint64_t id = 0;
    std::string content;                // file
    std::vector<std::string> children;  // folder, in the order made
    bool listable = true;               // folder
    std::string target;                 // link
  };
  enum class WalkEnd { Found, MissingLast, MissingFolder, ThroughFile, Loop };
  struct Walked {
    WalkEnd end = WalkEnd::Found;
    std::string key;  // the path reached, as a key of nodes_
  };
  struct Handle {
    Node* node = nullptr;
    OpenIntent intent = OpenIntent::Read;
    bool open = false;
    bool holding = false;
  };
  struct Fault {
    FsCall call;
    std::size_t at;  // the call count it strikes at
    int error;
    std::optional<std::size_t> count;  // a short transfer instead of an error
  };

  Walked Walk(std::string_view path, bool followLast, int depth = 0) const;
  Node& Make(std::string_view path, NodeType type);
  const Fault* Tick(FsCall call) noexcept;
  Handle* Find(FileHandle handle) noexcept;

  std::map<std::string, Node> nodes_;
  std::vector<Handle> handles_;
  std::vector<Fault> faults_;
  std::function<void(const std::string&, OpenIntent)> beforeOpen_;
  std::array<std::size_t, kFsCallKinds> calls_{};
  std::uint64_t nextId_ = 1;
};

}  // namespace kk::test
