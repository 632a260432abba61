/*
 * Keeps a whole file tree in a map from normalized path to node, with the root under the empty
 * key. Walk turns a path into such a key, following links, and the path-based calls build on it;
 * Open then stores a node pointer in a handle table that the handle-based calls look up through
 * Find. Each FileSystem call passes through Tick, which counts it and picks out a planned fault.
 * Node pointers stay valid because map nodes do not move and Remove refuses a file that is open.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/runtime_stop.h"

namespace kk::test {
namespace {

constexpr FileHandle kFirstHandle = 3;
constexpr int kLinkDepth = 8;  // links followed in a row before it counts as a loop

std::size_t IndexOf(FsCall call) noexcept { return static_cast<std::size_t>(call); }

// The parts of a path between its "/", without empty ones and ".".
std::vector<std::string_view> PartsOf(std::string_view path) {
  // The views point into `path`, so they last only as long as its characters. "/a//./b/" gives "a"
  // and "b"; ".." is kept for Walk to resolve.
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// "a/b" gives "a" and "a" gives the root's empty key. The root is its own parent, so ".." cannot
// climb above it.
std::string ParentKey(const std::string& key) {
  const auto slash = key.rfind('/');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

// Children of the root get no leading "/", which keeps one spelling per entry.
std::string ChildKey(const std::string& folder, std::string_view name) {
  return folder.empty() ? std::string(name) : folder + "/" + std::string(name);
}

}  // namespace

const char* NameOf(FsCall call) noexcept {
  // Indexed by the enum's value, so the names must stay in the order of FsCall.
  constexpr std::array<const char*, kFsCallKinds> kNames = {
      "open",  "read",    "write",   "describe", "set length",
      "close", "look-up", "listing", "hold",     "remove"};
  return kNames[IndexOf(call)];
}

// Walk reports the empty path as found without looking it up, so the root node has to exist before
// any other call.
MemoryFileSystem::MemoryFileSystem() {
  Node root;
  root.type = NodeType::Folder;
  root.id = nextId_++;
  nodes_.emplace(std::string(), std::move(root));
}

void MemoryFileSystem::AddFile(std::string_view path, std::string_view content) {
  // Adding a path that is already there replaces its content but keeps its id and its place in the
  // listing.
  Make(path, NodeType::File).content = std::string(content);
}

void MemoryFileSystem::AddFolder(std::string_view path, bool listable) {
  Make(path, NodeType::Folder).listable = listable;
}

void MemoryFileSystem::AddLink(std::string_view path, std::string_view target) {
  Make(path, NodeType::Link).target = std::string(target);
}

std::optional<std::string> MemoryFileSystem::Content(std::string_view path) const {
  const Walked walked = Walk(path, true);
  if (walked.end != WalkEnd::Found) return std::nullopt;
  const Node& node = nodes_.at(walked.key);
  if (node.type != NodeType::File) return std::nullopt;
  return node.content;
}

bool MemoryFileSystem::Holds(std::string_view path) const {
  return Walk(path, false).end == WalkEnd::Found;
}

void MemoryFileSystem::FailCall(FsCall call, std::size_t nth, int error) {
  // Stored as an absolute call count: after two opens, `nth` 1 becomes 3. The empty last field
  // marks a failure, not a short transfer.
  faults_.push_back({call, calls_[IndexOf(call)] + nth, error, std::nullopt});
}

void MemoryFileSystem::ShortenCall(FsCall call, std::size_t nth, std::size_t count) {
  if (call != FsCall::Read && call != FsCall::Write) {
    throw std::logic_error("only reads and writes can be short");
  }
  faults_.push_back({call, calls_[IndexOf(call)] + nth, 0, count});
}

void MemoryFileSystem::BeforeOpen(std::function<void(const std::string&, OpenIntent)> hook) {
  beforeOpen_ = std::move(hook);
}

std::size_t MemoryFileSystem::Calls(FsCall call) const noexcept { return calls_[IndexOf(call)]; }

std::size_t MemoryFileSystem::OpenHandles() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.open; }));
}

// Resolves the path part by part, `at` being the key reached so far. With `followLast` false a
// link in last place is itself the result, but links before it are still followed. The key
// returned with MissingLast is where the entry would be, with links resolved, so Open can create
// it there.
MemoryFileSystem::Walked MemoryFileSystem::Walk(std::string_view path, bool followLast,
                                                int depth) const {
  const std::vector<std::string_view> parts = PartsOf(path);
  std::string at;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "..") {
      // `at` is already free of links, so ".." after a link leads to the parent of the link's
      // target.
      at = ParentKey(at);
      continue;
    }
    const bool last = i + 1 == parts.size();
    std::string key = ChildKey(at, parts[i]);
    auto found = nodes_.find(key);
    if (found == nodes_.end()) return {last ? WalkEnd::MissingLast : WalkEnd::MissingFolder, key};
    if (found->second.type == NodeType::Link && (followLast || !last)) {
      // Depth grows with each link nested in another's target: a chain of eight links resolves,
      // and a ninth ends the walk as a loop.
      if (depth >= kLinkDepth) return {WalkEnd::Loop, key};
      // The target is walked from the root, not from the link's own folder.
      Walked target = Walk(found->second.target, true, depth + 1);
      if (last) return target;
      // A missing target in the middle of a path is a missing folder for the path as a whole;
      // passing MissingLast on would let Open create the wrong entry.
      if (target.end == WalkEnd::MissingLast) return {WalkEnd::MissingFolder, target.key};
      if (target.end != WalkEnd::Found) return target;
      // Goes on from the real folder: with a link "l" to "x/y", "l/f" is looked up as "x/y/f".
      key = target.key;
      found = nodes_.find(key);
    }
    if (!last && found->second.type != NodeType::Folder) return {WalkEnd::ThroughFile, key};
    at = std::move(key);
  }
  return {WalkEnd::Found, at};
}

// Returns the node at `path`, creating it if needed, and sets its type. The folder part may lead
// through links, but the last part is taken as it stands. A path ending in "/" has an empty last
// part and throws.
MemoryFileSystem::Node& MemoryFileSystem::Make(std::string_view path, NodeType type) {
  const auto slash = path.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const Walked folder =
      Walk(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash), true);
  if (folder.end != WalkEnd::Found || nodes_.at(folder.key).type != NodeType::Folder ||
      base.empty() || base == "." || base == "..") {
    throw std::logic_error("no folder to make " + std::string(path) + " in");
  }
  const std::string key = ChildKey(folder.key, base);
  auto [made, fresh] = nodes_.try_emplace(key);
  // Only a new node gets an id and a place among its folder's children, so making a path twice
  // does not list it twice.
  if (fresh) {
    made->second.id = nextId_++;
    nodes_.at(folder.key).children.emplace_back(base);
  }
  made->second.type = type;
  return made->second;
}

// Counts the call before matching, so failed calls count too. If two faults are set for the same
// call, the one added first wins. The pointer leads into `faults_` and is good only until another
// fault is added.
const MemoryFileSystem::Fault* MemoryFileSystem::Tick(FsCall call) noexcept {
  const std::size_t count = ++calls_[IndexOf(call)];
  for (const Fault& fault : faults_) {
    if (fault.call == call && fault.at == count) return &fault;
  }
  return nullptr;
}

MemoryFileSystem::Handle* MemoryFileSystem::Find(FileHandle handle) noexcept {
  // Handles are table indexes shifted by kFirstHandle. A lower number, such as the -1 of a failed
  // open, wraps here but is refused by the first test below before the index is used.
  const auto index = static_cast<std::size_t>(handle - kFirstHandle);
  if (handle < kFirstHandle || index >= handles_.size() || !handles_[index].open) return nullptr;
  return &handles_[index];
}

OpenResult MemoryFileSystem::Open(const std::string& path, OpenIntent intent) {
  // Runs before the count and the walk, so changes the hook makes to the tree or the faults affect
  // this very open.
  if (beforeOpen_) beforeOpen_(path, intent);
  if (const Fault* fault = Tick(FsCall::Open)) return {-1, fault->error};
  if (intent == OpenIntent::CreateNew) {
    // Looks at the entry itself, so even a link that leads nowhere counts as existing and is not
    // written through.
    const Walked itself = Walk(path, false);
    if (itself.end == WalkEnd::Found) {
      return {-1, nodes_.at(itself.key).type == NodeType::Folder ? err::kPathFileAccessError
                                                                 : err::kFileAlreadyExists};
    }
  }
  const Walked walked = Walk(path, true);
  Node* node = nullptr;
  switch (walked.end) {
    case WalkEnd::Found:
      // An existing file keeps its bytes whatever the intent; cutting it is left to SetLength.
      node = &nodes_.at(walked.key);
      if (node->type == NodeType::Folder && intent != OpenIntent::Read) {
        return {-1, err::kPathFileAccessError};
      }
      break;
    case WalkEnd::MissingLast:
      if (intent == OpenIntent::Read) return {-1, err::kFileNotFound};
      // Uses the walked key, not `path`: writing through a dangling link creates the file the link
      // points to.
      node = &Make(walked.key, NodeType::File);
      break;
    case WalkEnd::MissingFolder:
    case WalkEnd::ThroughFile:
      return {-1, err::kPathNotFound};
    case WalkEnd::Loop:
      return {-1, err::kPathFileAccessError};
  }
  // Closed entries stay in the table, so handle numbers are not reused and a stale one is refused.
  // Growth may move the entries, so a Handle pointer must not be kept across an open.
  handles_.push_back({node, intent, true});
  return {kFirstHandle + static_cast<FileHandle>(handles_.size() - 1), 0};
}

TransferResult MemoryFileSystem::ReadAt(FileHandle handle, char* buffer, std::size_t size,
                                        std::uint64_t offset) {
  const Fault* fault = Tick(FsCall::Read);
  // A fault with a count is no error; it only caps the transfer further down.
  if (fault != nullptr && !fault->count) return {0, fault->error};
  const Handle* open = Find(handle);
  if (open == nullptr || open->intent == OpenIntent::WriteOrCreate ||
      open->intent == OpenIntent::CreateNew) {
    return {0, err::kInternalError};
  }
  if (open->node->type != NodeType::File) return {0, err::kPathFileAccessError};
  const std::string& content = open->node->content;
  // Reading at or past the end gives zero bytes and no error. The test also keeps the subtraction
  // below from wrapping.
  if (offset >= content.size()) return {0, 0};
  std::size_t count = std::min<std::size_t>(size, content.size() - offset);
  if (fault != nullptr) count = std::min(count, *fault->count);
  std::memcpy(buffer, content.data() + offset, count);
  return {count, 0};
}

TransferResult MemoryFileSystem::WriteAt(FileHandle handle, const char* data, std::size_t size,
                                         std::uint64_t offset) {
  const Fault* fault = Tick(FsCall::Write);
  if (fault != nullptr && !fault->count) return {0, fault->error};
  const Handle* open = Find(handle);
  if (open == nullptr || open->intent == OpenIntent::Read) return {0, err::kInternalError};
  // The cap applies before the file grows, so a short write extends it only by the bytes taken.
  const std::size_t count = fault != nullptr ? std::min(size, *fault->count) : size;
  std::string& content = open->node->content;
  const auto at = static_cast<std::size_t>(offset);
  if (at == content.size()) {
    content.append(data, count);
  } else {
    // A gap is filled with zeros: two bytes written at offset 5 of a three-byte file make it seven
    // long, with zeros at 3 and 4.
    if (at + count > content.size()) content.resize(at + count, '\0');
    std::memcpy(content.data() + at, data, count);
  }
  return {count, 0};
}

FileFacts MemoryFileSystem::Describe(FileHandle handle) {
  FileFacts facts;
  if (const Fault* fault = Tick(FsCall::Describe)) {
    facts.error = fault->error;
    return facts;
  }
  const Handle* open = Find(handle);
  if (open == nullptr) {
    facts.error = err::kInternalError;
    return facts;
  }
  // The node's id makes handles opened through different paths or links show the same identity
  // when they reach one file.
  facts.identity = {1, open->node->id};
  facts.kind = open->node->type == NodeType::Folder ? FileKind::Folder : FileKind::Regular;
  facts.length = open->node->content.size();
  return facts;
}

int MemoryFileSystem::HoldForWriting(FileHandle handle) {
  if (const Fault* fault = Tick(FsCall::Hold)) return fault->error;
  Handle* open = Find(handle);
  if (open == nullptr) return err::kInternalError;
  for (const Handle& other : handles_) {
    // The handle itself is skipped, so holding twice through it succeeds. Closed handles are
    // ignored, which is how Close ends a hold.
    if (&other != open && other.open && other.holding && other.node == open->node) {
      return err::kPermissionDenied;
    }
  }
  open->holding = true;
  return 0;
}

int MemoryFileSystem::SetLength(FileHandle handle, std::uint64_t length) {
  if (const Fault* fault = Tick(FsCall::SetLength)) return fault->error;
  const Handle* open = Find(handle);
  if (open == nullptr || open->intent == OpenIntent::Read || open->node->type != NodeType::File) {
    return err::kInternalError;
  }
  open->node->content.resize(static_cast<std::size_t>(length), '\0');
  return 0;
}

int MemoryFileSystem::Close(FileHandle handle) {
  const Fault* fault = Tick(FsCall::Close);
  Handle* open = Find(handle);
  if (open == nullptr) return err::kInternalError;
  // Released before the fault is reported. A handle that is not open gives kInternalError even if
  // a fault was due.
  open->open = false;
  return fault != nullptr ? fault->error : 0;
}

LookUpResult MemoryFileSystem::LookUp(const std::string& path) {
  if (const Fault* fault = Tick(FsCall::LookUp)) return {FileKind::Missing, fault->error};
  const Walked walked = Walk(path, false);
  // Only a loop among the folders on the way ends up here; a looping link in last place is found
  // as an entry and reported as DanglingLink below.
  if (walked.end == WalkEnd::Loop) return {FileKind::Missing, err::kPathFileAccessError};
  if (walked.end != WalkEnd::Found) return {};
  const Node* node = &nodes_.at(walked.key);
  if (node->type == NodeType::Link) {
    const Walked target = Walk(path, true);
    if (target.end != WalkEnd::Found) return {FileKind::DanglingLink, 0};
    node = &nodes_.at(target.key);
  }
  return {node->type == NodeType::Folder ? FileKind::Folder : FileKind::Regular, 0};
}

ListResult MemoryFileSystem::ListFolder(const std::string& folder,
                                        std::vector<std::string>& names) {
  names.clear();
  const Fault* fault = Tick(FsCall::List);
  const Walked walked = Walk(folder, true);
  const Node* node = walked.end == WalkEnd::Found ? &nodes_.at(walked.key) : nullptr;
  if (fault != nullptr) {
    if (node != nullptr && node->type == NodeType::Folder) {
      // Half of the children, rounded down and without "." and "..": a folder of five gives the
      // first two.
      names.assign(node->children.begin(),
                   node->children.begin() + static_cast<std::ptrdiff_t>(node->children.size() / 2));
    }
    return {false, fault->error};
  }
  if (walked.end == WalkEnd::Loop) return {false, err::kPathFileAccessError};
  // A missing path or one that is not a folder gives no error and no names, unlike a folder that
  // may not be listed.
  if (node == nullptr || node->type != NodeType::Folder) return {true, 0};
  if (!node->listable) return {false, err::kPathFileAccessError};
  names = {".", ".."};
  names.insert(names.end(), node->children.begin(), node->children.end());
  return {};
}

int MemoryFileSystem::Remove(const std::string& path) {
  if (const Fault* fault = Tick(FsCall::Remove)) return fault->error;
  // Links are not followed, so removing a link leaves its target alone. The root's empty key is
  // refused with the missing paths.
  const Walked walked = Walk(path, false);
  if (walked.end != WalkEnd::Found || walked.key.empty()) return err::kFileNotFound;
  const Node* node = &nodes_.at(walked.key);
  if (node->type == NodeType::Folder) return err::kPathFileAccessError;
  // As on Windows: an open file keeps its name.
  for (const Handle& handle : handles_) {
    // Also keeps the node pointers of open handles valid, since erasing the node would leave them
    // dangling.
    if (handle.open && handle.node == node) return err::kPermissionDenied;
  }
  std::vector<std::string>& siblings = nodes_.at(ParentKey(walked.key)).children;
  const auto slash = walked.key.rfind('/');
  const std::string base = slash == std::string::npos ? walked.key : walked.key.substr(slash + 1);
  // The name must go from the parent's list along with the node, or listings would still show it.
  std::erase(siblings, base);
  nodes_.erase(walked.key);
  return 0;
}

}  // namespace kk::test
