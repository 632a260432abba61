#include "files/folder_lookup.h"

#include "files/file_names.h"

namespace kk {
namespace {

constexpr std::size_t kMaskLength = 256;

// A name split behind its folder part, by the file system's rule; the folder
// part keeps its separator.
struct SplitName {
  std::string_view folder;
  std::string_view base;
};

SplitName Split(const FileSystem& fileSystem, std::string_view name) {
  const std::size_t start = LastPartStart(fileSystem, name);
  return {name.substr(0, start), name.substr(start)};
}

std::string ListedFolder(const std::string& diskFolder) {
  return diskFolder.empty() ? std::string(".") : diskFolder;
}

ListResult ListEntries(FileSystem& fileSystem, const std::string& diskFolder,
                       std::vector<std::string>& entries) {
  return fileSystem.ListFolder(ListedFolder(diskFolder), entries);
}

// The entries of a folder that may differ from `name` in case alone.
ListResult ListVariants(FileSystem& fileSystem, const std::string& diskFolder,
                        std::string_view name, std::vector<std::string>& entries) {
  return fileSystem.ListCaseVariants(ListedFolder(diskFolder), name, entries);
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
    const std::string comparable = ComparableName(entry);
    const bool sameName = comparable == base;
    if (!sameName && !SameNameIgnoringCase(comparable, base)) continue;
    FileKind kind = exactKind;
    if (entry != exactEntry) {
      const LookUpResult found = fileSystem.LookUp(diskFolder + entry);
      if (found.error != 0) return found.error;
      kind = found.kind;
    }
    if (kind == FileKind::Missing) continue;  // gone since the listing
    const int rank = (IsFile(kind) ? 0 : 2) + (sameName ? 0 : 1);
    if (rank < best.rank) best = {rank, &entry, Cp437FromDiskName(entry)};
    if (rank == 0) break;
  }
  return 0;
}

// The first entry of `diskFolder` other than `typed` that is a folder and
// whose name differs from `part` in case alone; nullptr when there is none.
int FindFolderVariant(FileSystem& fileSystem, const std::string& diskFolder, std::string_view part,
                      const std::string& typed, const std::vector<std::string>& entries,
                      const std::string*& match) {
  match = nullptr;
  for (const std::string& entry : entries) {
    if (IsSelfOrParent(entry) || entry == typed) continue;
    if (!SameNameIgnoringCase(ComparableName(entry), part)) continue;
    const LookUpResult found = fileSystem.LookUp(diskFolder + entry);
    if (found.error != 0) return found.error;
    if (found.kind == FileKind::Folder) {
      match = &entry;
      return 0;
    }
  }
  return 0;
}

// The disk path of a typed folder part (empty, or ending in a separator):
// each folder as typed when it is one, else the first folder beside it whose
// name differs in case alone. After a folder that is not there the rest stays
// as typed. Returns 0 or the error number of a look-up or listing that failed.
int FindFolder(FileSystem& fileSystem, std::string_view folder, std::string& disk) {
  // The root part (a leading "/", a drive) is kept as it is.
  const std::size_t root = fileSystem.RootLength(folder);
  disk = DiskNameFromCp437(folder.substr(0, root));
  std::size_t at = root;
  bool lost = false;
  std::vector<std::string> entries;
  while (at < folder.size()) {
    std::size_t end = at;
    while (end < folder.size() && !fileSystem.IsFolderSeparator(folder[end])) ++end;
    const std::string_view part = folder.substr(at, end - at);
    const std::string separator(folder.substr(end, 1));  // as typed
    at = end + 1;
    const std::string typed = DiskNameFromCp437(part);
    if (lost || part.empty() || part == "." || part == "..") {
      disk += typed + separator;
      continue;
    }
    const LookUpResult exact = fileSystem.LookUp(disk + typed);
    if (exact.error != 0) return exact.error;
    const std::string* match = nullptr;
    if (exact.kind != FileKind::Folder) {
      const ListResult listing = ListVariants(fileSystem, disk, part, entries);
      if (listing.error != 0) return listing.error;
      if (const int error = FindFolderVariant(fileSystem, disk, part, typed, entries, match);
          error != 0) {
        return error;
      }
      lost = match == nullptr;
    }
    disk += (match != nullptr ? *match : typed) + separator;
  }
  return 0;
}

// FindTypedName for the name exactly as typed.
FoundName FindAsTyped(FileSystem& fileSystem, std::string_view name) {
  const SplitName split = Split(fileSystem, name);
  std::string diskFolder;
  if (const int error = FindFolder(fileSystem, split.folder, diskFolder); error != 0) {
    return {{}, {}, error};
  }
  const std::string diskBase = DiskNameFromCp437(split.base);
  std::string exact = diskFolder + diskBase;
  if (split.base.empty()) return {std::move(exact), {}, 0};
  const LookUpResult exactFound = fileSystem.LookUp(exact);
  if (exactFound.error != 0) return {{}, {}, exactFound.error};
  if (IsFile(exactFound.kind)) return {std::move(exact), std::string(split.base), 0};

  std::vector<std::string> entries;
  const ListResult listing = ListVariants(fileSystem, diskFolder, split.base, entries);
  if (listing.error != 0) return {{}, {}, listing.error};
  Candidate best;
  if (const int error = PickCandidate(fileSystem, diskFolder, entries, split.base, diskBase,
                                      exactFound.kind, best);
      error != 0) {
    return {{}, {}, error};
  }
  if (best.rank < 2) return {diskFolder + *best.entry, std::move(best.listed), 0};
  if (best.entry == nullptr || exactFound.kind != FileKind::Missing) {
    return {std::move(exact), {}, 0};
  }
  return {diskFolder + *best.entry, {}, 0};
}

// A name without its leading and trailing blanks.
std::string_view WithoutBlanks(std::string_view name) {
  const auto first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

FoundName FindTypedName(FileSystem& fileSystem, std::string_view name) {
  FoundName found = FindAsTyped(fileSystem, name);
  if (found.error != 0 || !found.listed.empty()) return found;
  // A pasted name often carries a blank at either end.
  const std::string_view trimmed = WithoutBlanks(name);
  if (trimmed.size() == name.size() || trimmed.empty()) return found;
  FoundName again = FindAsTyped(fileSystem, trimmed);
  if (again.error != 0 || !again.listed.empty()) return again;
  return found;
}

FoundName FindName(FileSystem& fileSystem, std::string_view name, NameForm form) {
  if (form == NameForm::Typed) return FindTypedName(fileSystem, name);
  std::string path(name);
  const LookUpResult found = fileSystem.LookUp(path);
  if (found.error != 0) return {{}, {}, found.error};
  if (!IsFile(found.kind)) return {std::move(path), {}, 0};
  std::string listed = Cp437FromDiskName(Split(fileSystem, name).base);
  return {std::move(path), std::move(listed), 0};
}

int FindFiles(FileSystem& fileSystem, std::string_view mask, std::vector<std::string>& names,
              NameForm form) {
  std::vector<MatchedFile> matches;
  const int error = FindMatchingFiles(fileSystem, mask, matches, form);
  names.clear();
  for (MatchedFile& match : matches) names.push_back(std::move(match.listed));
  return error;
}

int FindMatchingFiles(FileSystem& fileSystem, std::string_view mask,
                      std::vector<MatchedFile>& matches, NameForm form) {
  matches.clear();
  mask = mask.substr(0, kMaskLength);
  const SplitName split = Split(fileSystem, mask);
  // A folder name ending in a separator lists the whole folder.
  const bool wholeFolder = !split.folder.empty() && split.base.empty();
  if (form == NameForm::OnDisk || (!wholeFolder && !HasWildcard(split.base))) {
    FoundName found = FindName(fileSystem, mask, form);
    if (!found.listed.empty()) matches.push_back({std::move(found.path), std::move(found.listed)});
    return found.error;
  }
  const std::string_view pattern = wholeFolder ? std::string_view("*.*") : split.base;
  std::string diskFolder;
  if (const int error = FindFolder(fileSystem, split.folder, diskFolder); error != 0) return error;
  std::vector<std::string> entries;
  const ListResult listing = ListEntries(fileSystem, diskFolder, entries);
  if (listing.error != 0) return listing.error;
  // Hidden files are left out unless the mask begins with "." too, as a
  // shell's "*" leaves them out; "." and ".." always are.
  const bool showHidden = pattern.front() == '.';
  for (const std::string& entry : entries) {
    if (entry.empty() || IsSelfOrParent(entry) || (entry.front() == '.' && !showHidden)) continue;
    if (!MatchesMask(pattern, ComparableName(entry))) continue;
    std::string path = diskFolder + entry;
    const LookUpResult found = fileSystem.LookUp(path);
    if (found.error != 0) return found.error;
    if (found.kind == FileKind::Regular) {
      matches.push_back({std::move(path), Cp437FromDiskName(entry)});
    }
  }
  return 0;
}

}  // namespace kk
