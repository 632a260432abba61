#include "files/folder_lookup.h"

#include "files/file_names.h"

namespace kk {
namespace {

constexpr std::size_t kMaskLength = 256;

// A name split after its last "/": the folder part keeps the "/".
struct SplitName {
  std::string_view folder;
  std::string_view base;
};

SplitName Split(std::string_view name) {
  const auto slash = name.rfind('/');
  if (slash == std::string_view::npos) return {{}, name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

ListResult ListEntries(FileSystem& fileSystem, const std::string& diskFolder,
                       std::vector<std::string>& entries) {
  return fileSystem.ListFolder(diskFolder.empty() ? std::string(".") : diskFolder, entries);
}

bool IsSelfOrParent(const std::string& entry) { return entry == "." || entry == ".."; }

// A name the existence test finds: something a file can be written through.
bool IsFile(FileKind kind) { return kind == FileKind::Regular || kind == FileKind::DanglingLink; }

// The best entry of a folder listing for a typed base name.
struct Candidate {
  static constexpr int kNone = 4;
  int rank = kNone;  // 0 file, same spelling; 1 file, case variant; 2 and 3 likewise for others
  const std::string* entry = nullptr;
  std::string listed;
};

// Looks at every entry spelt like `base` but for case; `exactEntry` and its
// kind were looked up already. Returns 0 or the error number of a look-up.
int PickCandidate(FileSystem& fileSystem, const std::string& diskFolder,
                  const std::vector<std::string>& entries, std::string_view base,
                  const std::string& exactEntry, FileKind exactKind, Candidate& best) {
  for (const std::string& entry : entries) {
    if (IsSelfOrParent(entry)) continue;
    std::string listed = Cp437FromDiskName(entry);
    const bool sameName = listed == base;
    if (!sameName && !SameNameIgnoringCase(listed, base)) continue;
    FileKind kind = exactKind;
    if (entry != exactEntry) {
      const LookUpResult found = fileSystem.LookUp(diskFolder + entry);
      if (found.error != 0) return found.error;
      kind = found.kind;
    }
    if (kind == FileKind::Missing) continue;  // gone since the listing
    const int rank = (IsFile(kind) ? 0 : 2) + (sameName ? 0 : 1);
    if (rank < best.rank) best = {rank, &entry, std::move(listed)};
    if (rank == 0) break;
  }
  return 0;
}

}  // namespace

FoundName FindTypedName(FileSystem& fileSystem, std::string_view name) {
  const SplitName split = Split(name);
  const std::string diskFolder = DiskNameFromCp437(split.folder);
  const std::string diskBase = DiskNameFromCp437(split.base);
  std::string exact = diskFolder + diskBase;
  if (split.base.empty()) return {std::move(exact), {}, 0};
  const LookUpResult exactFound = fileSystem.LookUp(exact);
  if (exactFound.error != 0) return {{}, {}, exactFound.error};
  if (IsFile(exactFound.kind)) return {std::move(exact), std::string(split.base), 0};

  std::vector<std::string> entries;
  const ListResult listing = ListEntries(fileSystem, diskFolder, entries);
  if (listing.error != 0) return {{}, {}, listing.error};
  Candidate best;
  if (const int error = PickCandidate(fileSystem, diskFolder, entries, split.base, diskBase,
                                      exactFound.kind, best);
      error != 0) {
    return {{}, {}, error};
  }
  if (best.rank < 2) return {diskFolder + *best.entry, std::move(best.listed), 0};
  if (best.entry == nullptr || exactFound.kind != FileKind::Missing)
    return {std::move(exact), {}, 0};
  return {diskFolder + *best.entry, {}, 0};
}

int FindFiles(FileSystem& fileSystem, std::string_view mask, std::vector<std::string>& names) {
  names.clear();
  mask = mask.substr(0, kMaskLength);
  const SplitName split = Split(mask);
  // A folder name ending in "/" lists the whole folder.
  const bool wholeFolder = !split.folder.empty() && split.base.empty();
  if (!wholeFolder && !HasWildcard(split.base)) {
    FoundName found = FindTypedName(fileSystem, mask);
    if (!found.listed.empty()) names.push_back(std::move(found.listed));
    return found.error;
  }
  const std::string_view pattern = wholeFolder ? std::string_view("*.*") : split.base;
  const std::string diskFolder = DiskNameFromCp437(split.folder);
  std::vector<std::string> entries;
  const ListResult listing = ListEntries(fileSystem, diskFolder, entries);
  if (listing.error != 0) return listing.error;
  // Hidden files are left out unless the mask begins with "." too, as a
  // shell's "*" leaves them out; "." and ".." always are.
  const bool showHidden = pattern.front() == '.';
  for (const std::string& entry : entries) {
    if (entry.empty() || IsSelfOrParent(entry) || (entry.front() == '.' && !showHidden)) continue;
    std::string listed = Cp437FromDiskName(entry);
    if (!MatchesMask(pattern, listed)) continue;
    const LookUpResult found = fileSystem.LookUp(diskFolder + entry);
    if (found.error != 0) return found.error;
    if (found.kind == FileKind::Regular) names.push_back(std::move(listed));
  }
  return 0;
}

}  // namespace kk
