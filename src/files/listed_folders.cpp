#include "files/listed_folders.h"

#include "files/file_names.h"

namespace kk {

void ListedFolders::Add(Listing& listing, const std::string& entry) {
  listing.byFoldedName[CaseFoldedName(Cp437FromDiskName(entry))].push_back(listing.entries.size());
  listing.entries.push_back(entry);
}

ListedFolders::Listing* ListedFolders::Find(const std::string& folder, ListResult& result) {
  result = {};
  if (const auto kept = listings_.find(folder); kept != listings_.end()) return &kept->second;
  std::vector<std::string> entries;
  result = inner_.ListFolder(folder, entries);
  // Only a folder that was there and read to its end is kept.
  if (result.missing || result.error != 0) return nullptr;
  Listing& listing = listings_[folder];
  listing.entries.reserve(entries.size());
  for (const std::string& entry : entries) Add(listing, entry);
  return &listing;
}

ListedFolders::Listing* ListedFolders::Kept(const std::string& path, std::string& base) {
  const std::size_t start = LastPartStart(inner_, path);
  base = path.substr(start);
  const auto kept = listings_.find(start == 0 ? std::string(".") : path.substr(0, start));
  return kept == listings_.end() || base.empty() ? nullptr : &kept->second;
}

OpenResult ListedFolders::Open(const std::string& path, OpenIntent intent) {
  const OpenResult opened = inner_.Open(path, intent);
  std::string base;
  Listing* listing = opened.error == 0 && intent != OpenIntent::Read ? Kept(path, base) : nullptr;
  if (listing == nullptr) return opened;
  const auto same = listing->byFoldedName.find(CaseFoldedName(Cp437FromDiskName(base)));
  if (same != listing->byFoldedName.end()) {
    for (const std::size_t at : same->second) {
      if (listing->entries[at] == base) return opened;
    }
  }
  Add(*listing, base);
  return opened;
}

ListResult ListedFolders::ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  ListResult result;
  const Listing* listing = Find(folder, result);
  if (listing == nullptr) return result;
  for (const std::string& entry : listing->entries) {
    if (!entry.empty()) names.push_back(entry);
  }
  return result;
}

ListResult ListedFolders::ListCaseVariants(const std::string& folder, std::string_view name,
                                           std::vector<std::string>& names) {
  names.clear();
  ListResult result;
  const Listing* listing = Find(folder, result);
  if (listing == nullptr) return result;
  const auto same = listing->byFoldedName.find(CaseFoldedName(name));
  if (same == listing->byFoldedName.end()) return result;
  for (const std::size_t at : same->second) {
    if (!listing->entries[at].empty()) names.push_back(listing->entries[at]);
  }
  return result;
}

int ListedFolders::Remove(const std::string& path) {
  const int error = inner_.Remove(path);
  std::string base;
  Listing* listing = error == 0 ? Kept(path, base) : nullptr;
  if (listing == nullptr) return error;
  const auto same = listing->byFoldedName.find(CaseFoldedName(Cp437FromDiskName(base)));
  if (same == listing->byFoldedName.end()) return error;
  for (const std::size_t at : same->second) {
    if (listing->entries[at] == base) listing->entries[at].clear();
  }
  return error;
}

}  // namespace kk
