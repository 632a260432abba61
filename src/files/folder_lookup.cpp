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
  std::size_t start = name.size();
  const std::size_t root = fileSystem.RootLength(name);
  while (start > root && !fileSystem.IsFolderSeparator(name[start - 1])) --start;
  return {name.substr(0, start), name.substr(start)};
}

bool ListEntries(FileSystem& fileSystem, const std::string& diskFolder,
                 std::vector<std::string>& entries) {
  return fileSystem.ListFolder(diskFolder.empty() ? std::string(".") : diskFolder, entries);
}

bool IsSelfOrParent(const std::string& entry) { return entry == "." || entry == ".."; }

}  // namespace

std::string ResolveDiskPath(FileSystem& fileSystem, std::string_view name) {
  const SplitName split = Split(fileSystem, name);
  const std::string diskFolder = DiskNameFromCp437(split.folder);
  std::string exact = diskFolder + DiskNameFromCp437(split.base);
  const FileKind exactKind = split.base.empty() ? FileKind::Missing : fileSystem.KindOf(exact);
  if (split.base.empty() || exactKind == FileKind::Regular) return exact;

  std::vector<std::string> entries;
  if (!ListEntries(fileSystem, diskFolder, entries)) return exact;
  // The existence test finds ordinary files only, so a regular file wins over
  // a folder of the same name; among equals the same name beats a case variant.
  constexpr int kNoCandidate = 4;
  int bestRank = kNoCandidate;
  const std::string* best = nullptr;
  for (const std::string& entry : entries) {
    if (IsSelfOrParent(entry)) continue;
    const std::string listed = Cp437FromDiskName(entry);
    const bool sameName = listed == split.base;
    if (!sameName && !SameNameIgnoringCase(listed, split.base)) continue;
    const bool regular = fileSystem.KindOf(diskFolder + entry) == FileKind::Regular;
    const int rank = (regular ? 0 : 2) + (sameName ? 0 : 1);
    if (rank < bestRank) {
      bestRank = rank;
      best = &entry;
    }
    if (rank == 0) break;
  }
  const bool regularFound = bestRank < 2;
  if (best == nullptr || (!regularFound && exactKind != FileKind::Missing)) return exact;
  return diskFolder + *best;
}

void FindOrdinaryFiles(FileSystem& fileSystem, std::string_view mask,
                       std::vector<std::string>& names) {
  names.clear();
  const SplitName split = Split(fileSystem, mask.substr(0, kMaskLength));
  // A folder name ending in a separator lists the whole folder; an empty mask matches nothing.
  const bool wholeFolder = !split.folder.empty() && split.base.empty();
  const std::string_view pattern = wholeFolder ? std::string_view("*.*") : split.base;
  const std::string diskFolder = DiskNameFromCp437(split.folder);
  std::vector<std::string> entries;
  if (!ListEntries(fileSystem, diskFolder, entries)) return;

  const bool wildcard = HasWildcard(pattern);
  std::vector<std::string> caseVariants;
  for (const std::string& entry : entries) {
    if (entry.empty() || entry.front() == '.') continue;  // hidden, and "." and ".."
    std::string listed = Cp437FromDiskName(entry);
    const bool exact = !wildcard && listed == pattern;
    const bool matches =
        wildcard ? MatchesMask(pattern, listed) : exact || SameNameIgnoringCase(listed, pattern);
    if (!matches || fileSystem.KindOf(diskFolder + entry) != FileKind::Regular) continue;
    (wildcard || exact ? names : caseVariants).push_back(std::move(listed));
  }
  names.insert(names.end(), caseVariants.begin(), caseVariants.end());
}

}  // namespace kk
