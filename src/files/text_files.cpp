#include "files/text_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/run_end.h"
#include "base/runtime_stop.h"
#include "files/file_names.h"
#include "files/file_system.h"
#include "files/folder_lookup.h"
#include "files/name_presence.h"

namespace kk {
namespace {

constexpr std::size_t kBlockSize = 128;
constexpr std::size_t kNameLength = 255;
constexpr std::size_t kLineLimit = 32750;
constexpr std::uint64_t kAppendScanLength = 256;
constexpr char kEndOfData = 0x1A;
constexpr char kCarriageReturn = 0x0D;
constexpr char kLineFeed = 0x0A;
constexpr std::string_view kLineEnd = "\r\n";

// Offsets are kept in 64 bits: a 32-bit position would wrap on a file beyond
// 4 GiB and read it again from the start.
struct FileEntry {
  std::int16_t number = 0;
  FileHandle handle = -1;
  FileMode mode = FileMode::ForInput;
  FileKind kind = FileKind::Regular;
  FileIdentity identity;
  std::uint64_t position = 0;  // input: offset of buffer[0]; output: next byte
  std::uint64_t ownFrom = 0;   // output: every byte from here on is the run's own
  std::size_t fill = 0;        // bytes the last read delivered
  std::size_t index = 0;       // next unread byte in the buffer
  bool drained = false;        // a read met the end: no need to ask again
  bool inOrder = false;        // a pipe or a device written in order, without offsets
  // Append: what the last line's end lacks (all of it, or the LF behind a
  // lone CR), which the first write gives it.
  std::string_view lineEndFirst;
  std::uint64_t linesBegun = 0;
  // The block, and room behind it that the line search may read: whole
  // sixteen-byte steps up to the block's end never leave the array.
  std::array<char, kBlockSize + 16> buffer{};
};

// The first CR, LF or 0x1A in [begin, end), or end. Eight bytes at a time
// wherever a whole word fits before `room` (the end of the block buffer, at
// or after `end`); a stop found past `end` counts as none. In each word,
// (x - 1) & ~x & 0x80 flags a zero byte of x = word ^ wanted; it can flag
// wrongly only above a true zero, so the lowest flag is always right.
// Where there is SSE2, sixteen bytes a step first: the search reads every
// byte of the input, and its steps show in the pass's time (bench/README.md).
const char* FindLineStop(const char* begin, const char* end, const char* room) noexcept {
  constexpr std::uint64_t kOnes = 0x0101'0101'0101'0101;
  constexpr std::uint64_t kHighs = kOnes * 0x80;
  const char* at = begin;
#if defined(__SSE2__)
  const __m128i carriageReturns = _mm_set1_epi8(kCarriageReturn);
  const __m128i lineFeeds = _mm_set1_epi8(kLineFeed);
  const __m128i dataEnds = _mm_set1_epi8(kEndOfData);
  for (; at < end && room - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i stops = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturns), _mm_cmpeq_epi8(bytes, lineFeeds)),
        _mm_cmpeq_epi8(bytes, dataEnds));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (found != 0) return std::min(at + std::countr_zero(found), end);
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; at < end && room - at >= 8; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      // All three stops are control codes: a word without any byte below
      // 0x20 is passed over after one test.
      if ((((word - kOnes * 0x20) & ~word) & kHighs) == 0) continue;
      const std::uint64_t carriageReturn = word ^ (kOnes * kCarriageReturn);
      const std::uint64_t lineFeed = word ^ (kOnes * kLineFeed);
      const std::uint64_t dataEnd = word ^ (kOnes * kEndOfData);
      const std::uint64_t found =
          (((carriageReturn - kOnes) & ~carriageReturn) | ((lineFeed - kOnes) & ~lineFeed) |
           ((dataEnd - kOnes) & ~dataEnd)) &
          kHighs;
      if (found != 0) return std::min(at + std::countr_zero(found) / 8, end);
    }
  }
  for (; at < end; ++at) {
    if (*at == kCarriageReturn || *at == kLineFeed || *at == kEndOfData) return at;
  }
  return end;
}

OpenIntent IntentFor(FileMode mode) {
  switch (mode) {
    case FileMode::ForInput:
      return OpenIntent::Read;
    case FileMode::ForOutput:
      return OpenIntent::WriteOrCreate;
    case FileMode::ForAppend:
      return OpenIntent::ReadWriteOrCreate;
    case FileMode::ForNew:
      return OpenIntent::CreateNew;
  }
  return OpenIntent::Read;
}

// A file that an open made new, to be taken away again if it stays empty.
struct MadeFile {
  std::int16_t number = 0;
  std::string path;
  FileIdentity identity;
};

}  // namespace

struct TextFiles::State {
  State(FileSystem& fs, NameRules nameRules, NameForm form)
      : fileSystem(fs), rules(nameRules), nameForm(form) {}

  FileSystem& fileSystem;
  NameRules rules;
  NameForm nameForm;
  std::vector<FileEntry> table;  // in the order opened
  bool searchStarted = false;
  bool heldElsewhere = false;  // the last open met another writer's hold
  std::vector<std::string> searchResults;
  std::size_t nextResult = 0;
  std::vector<MadeFile> made;
  std::string joined;  // a line behind the line end an old last line lacks

  // A number is open at most once, so the order of the search does not
  // matter; from the first opened, the input of a pass is found at once.
  FileEntry* Find(std::int16_t number) noexcept {
    for (FileEntry& entry : table) {
      if (entry.number == number) return &entry;
    }
    return nullptr;
  }

  FileEntry& FindOpen(std::int16_t number, SourceLocation where) {
    FileEntry* entry = Find(number);
    if (entry == nullptr) RaiseStop(err::kBadFileNumber, where);
    return *entry;
  }

  FileEntry& FindInput(std::int16_t number, SourceLocation where) {
    FileEntry& entry = FindOpen(number, where);
    if (entry.mode != FileMode::ForInput) RaiseStop(err::kBadFileMode, where);
    return entry;
  }

  FileEntry& FindOutput(std::int16_t number, SourceLocation where) {
    FileEntry& entry = FindOpen(number, where);
    if (entry.mode == FileMode::ForInput) RaiseStop(err::kBadFileMode, where);
    return entry;
  }

  bool IsOpenForInput(const FileIdentity& identity) const noexcept {
    // A pipe or a device the system gives no identity is no file read here.
    if (identity == FileIdentity{}) return false;
    for (const FileEntry& entry : table) {
      if (entry.mode == FileMode::ForInput && entry.identity == identity) return true;
    }
    return false;
  }

  // Reads `size` bytes at `offset`, asking again after a short count, until
  // they are all in or a read delivers nothing; `ended` tells the latter.
  // A pipe or a device (`inOrder`) is read as it comes, without offsets.
  std::size_t ReadFully(FileHandle handle, char* buffer, std::size_t size, std::uint64_t offset,
                        bool& ended, SourceLocation where, bool inOrder = false) {
    std::size_t got = 0;
    ended = false;
    while (got < size) {
      const TransferResult read =
          inOrder ? fileSystem.ReadNext(handle, buffer + got, size - got)
                  : fileSystem.ReadAt(handle, buffer + got, size - got, offset + got);
      if (read.error != 0) RaiseStop(read.error, where);
      if (read.count == 0) {
        ended = true;
        break;
      }
      got += std::min(read.count, size - got);
    }
    return got;
  }

  // Reads the next block from the first unread byte; false when none is left.
  bool Refill(FileEntry& entry, SourceLocation where) {
    if (entry.drained) return false;
    const std::uint64_t offset = entry.position + entry.index;
    bool ended = false;
    const std::size_t got =
        ReadFully(entry.handle, entry.buffer.data(), kBlockSize, offset, ended, where,
                  /*inOrder=*/entry.kind == FileKind::Other);
    entry.position = offset;
    entry.index = 0;
    entry.fill = got;
    // A read met the end: the next refill would find nothing either.
    entry.drained = ended;
    return got != 0;
  }

  // The offset of the first 0x1A in the last 256 bytes, or the length.
  std::uint64_t FindAppendPosition(FileHandle handle, std::uint64_t length, SourceLocation where) {
    const std::uint64_t start = length > kAppendScanLength ? length - kAppendScanLength : 0;
    std::array<char, kAppendScanLength> tail{};
    const auto wanted = static_cast<std::size_t>(length - start);
    bool ended = false;
    const std::size_t got = ReadFully(handle, tail.data(), wanted, start, ended, where);
    for (std::size_t k = 0; k < got; ++k) {
      if (tail[k] == kEndOfData) return start + k;
    }
    return length;
  }

  // Everything after the handle is open; a failure here is raised by the
  // caller after the handle is closed.
  void PrepareEntry(FileEntry& entry, const FileFacts& facts, SourceLocation where) {
    if (facts.kind == FileKind::Folder) RaiseStop(err::kPathFileAccessError, where);
    // Writing into the file being read would feed the reader its own output.
    if (entry.mode != FileMode::ForInput && IsOpenForInput(facts.identity)) {
      RaiseStop(err::kPathFileAccessError, where);
    }
    entry.kind = facts.kind;
    entry.identity = facts.identity;
    entry.inOrder = rules == NameRules::CommandLine && facts.kind == FileKind::Other;
    switch (entry.mode) {
      case FileMode::ForInput:
        Refill(entry, where);
        break;
      case FileMode::ForOutput:
        if (facts.kind == FileKind::Regular) {
          if (const int error = fileSystem.SetLength(entry.handle, 0); error != 0) {
            RaiseStop(error, where);
          }
        }
        break;
      case FileMode::ForAppend:
        if (entry.inOrder) break;  // no end to look for: the bytes go behind what came before
        entry.position = FindAppendPosition(entry.handle, facts.length, where);
        entry.ownFrom = facts.length;
        EndLastLine(entry, where);
        break;
      case FileMode::ForNew:
        break;
    }
  }

  // A record appended behind a line without its end (a torn last line, a
  // file edited by hand) would join it: the first write ends that line.
  void EndLastLine(FileEntry& entry, SourceLocation where) {
    if (entry.position == 0) return;
    char last = 0;
    bool ended = false;
    if (ReadFully(entry.handle, &last, 1, entry.position - 1, ended, where) != 1) return;
    if (last == kCarriageReturn) entry.lineEndFirst = kLineEnd.substr(1);
    if (last != kLineFeed && last != kCarriageReturn) entry.lineEndFirst = kLineEnd;
  }

  TransferResult Put(const FileEntry& entry, std::string_view bytes, std::uint64_t at) {
    if (entry.inOrder) return fileSystem.WriteNext(entry.handle, bytes.data(), bytes.size());
    return fileSystem.WriteAt(entry.handle, bytes.data(), bytes.size(), at);
  }

  // One write request for a whole line; a part that went in is taken out
  // again, so that the file never ends in a torn line.
  void WriteWhole(FileEntry& entry, std::string_view bytes, SourceLocation where) {
    const std::uint64_t start = entry.position;
    const TransferResult put = Put(entry, bytes, start);
    if (put.error == 0 && put.count >= bytes.size()) {
      entry.position += bytes.size();
      return;
    }
    if (put.count > 0 && entry.kind == FileKind::Regular && start >= entry.ownFrom) {
      fileSystem.SetLength(entry.handle, start);  // the stop below is the news
    }
    RaiseStop(put.error != 0 ? put.error : err::kDiskFull, where);
  }

  // Closes every handle from the most recent on; the first refusal is returned.
  int CloseEntries() noexcept {
    int firstError = 0;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
      int error = 0;
      if ((it->mode == FileMode::ForOutput || it->mode == FileMode::ForNew) &&
          it->kind == FileKind::Regular) {
        error = fileSystem.SetLength(it->handle, it->position);
      }
      const int closeError = fileSystem.Close(it->handle);
      if (error == 0) error = closeError;
      if (firstError == 0) firstError = error;
    }
    table.clear();
    return firstError;
  }
};

TextFiles::TextFiles(FileSystem& fileSystem, NameRules rules, NameForm form)
    : state_(std::make_unique<State>(fileSystem, rules, form)) {}

TextFiles::~TextFiles() { state_->CloseEntries(); }

void TextFiles::OpenFile(std::string_view name, std::int16_t number, FileMode mode,
                         SourceLocation where) {
  const bool commandLine = state_->rules == NameRules::CommandLine;
  const std::string_view prepared = commandLine ? name : name.substr(0, kNameLength);
  if (prepared.empty() || HasWildcard(prepared)) RaiseStop(err::kBadFileName, where);
  if (state_->Find(number) != nullptr) RaiseStop(err::kFileAlreadyOpen, where);
  state_->heldElsewhere = false;
  try {
    FileEntry entry;
    entry.number = number;
    entry.mode = mode;
    state_->table.reserve(state_->table.size() + 1);
    OpenResult opened;
    std::string path;
    const bool standard = commandLine && prepared == kStandardStreamName;
    if (standard) {
      opened = state_->fileSystem.OpenStandard(IntentFor(mode));
    } else {
      const FoundName found = FindName(state_->fileSystem, prepared, state_->nameForm);
      if (found.error != 0) RaiseStop(found.error, where);
      opened = state_->fileSystem.Open(found.path, IntentFor(mode));
      path = found.path;
    }
    if (opened.error != 0) RaiseStop(opened.error, where);
    entry.handle = opened.handle;
    std::erase_if(state_->made, [number](const MadeFile& made) { return made.number == number; });
    try {
      FileFacts facts = state_->fileSystem.Describe(entry.handle);
      if (facts.error != 0) RaiseStop(facts.error, where);
      // A standard stream, or the system's name of one, is taken where it
      // stands, also when the shell put a file behind it: nothing emptied,
      // nothing written by offset.
      if (standard || (commandLine && state_->fileSystem.IsStreamPath(path))) {
        facts.kind = FileKind::Other;
      }
      // Held before anything is emptied or the mark is looked for, so that a
      // second run meets the hold before it can change a byte.
      if (mode != FileMode::ForInput && facts.kind == FileKind::Regular) {
        if (const int error = state_->fileSystem.HoldForWriting(entry.handle); error != 0) {
          state_->heldElsewhere = true;
          RaiseStop(error, where);
        }
      }
      state_->PrepareEntry(entry, facts, where);
      if (mode == FileMode::ForNew && facts.kind == FileKind::Regular) {
        state_->made.push_back({number, std::move(path), facts.identity});
      }
    } catch (...) {
      state_->fileSystem.Close(entry.handle);
      throw;
    }
    state_->table.push_back(entry);
  } catch (const std::bad_alloc&) {
    RaiseStop(err::kOutOfMemory, where);
  }
}

std::string TextFiles::ReadLine(std::int16_t number, SourceLocation where) {
  std::string spare;
  return std::string(ReadLineInto(number, spare, where));
}

std::string_view TextFiles::ReadLineInto(std::int16_t number, std::string& spare,
                                         SourceLocation where) {
  ThrowIfInterrupted();
  FileEntry& entry = state_->FindInput(number, where);
  ++entry.linesBegun;
  std::string& line = spare;
  bool collected = false;
  for (bool first = true; entry.index < entry.fill || state_->Refill(entry, where); first = false) {
    const char* const begin = entry.buffer.data() + entry.index;
    const char* const end = entry.buffer.data() + entry.fill;
    const char* const stop = FindLineStop(begin, end, entry.buffer.data() + entry.buffer.size());
    // The common line: it and its line end lie in the block, and a CR is not
    // the block's last byte (the LF that may follow is then in it too).
    if (first && stop != end && *stop != kEndOfData && (*stop == kLineFeed || stop + 1 != end)) {
      entry.index += static_cast<std::size_t>(stop - begin) + 1;
      if (*stop == kCarriageReturn && stop[1] == kLineFeed) ++entry.index;
      return {begin, static_cast<std::size_t>(stop - begin)};
    }
    if (first) line.clear();
    const auto taken = static_cast<std::size_t>(stop - begin);
    if (line.size() + taken > kLineLimit) RaiseStop(err::kStringTooLong, where);
    try {
      line.append(begin, taken);
    } catch (const std::bad_alloc&) {
      RaiseStop(err::kOutOfMemory, where);
    }
    collected = collected || taken > 0;
    entry.index += taken;
    if (stop == end) continue;
    const char lineEnd = *stop;
    if (lineEnd == kEndOfData) break;  // left unread: it ends the data for good
    ++entry.index;
    // A CR takes an LF right behind it along, also across a refill; an LF
    // ends its line alone, so LF CR is two line ends.
    if (lineEnd == kCarriageReturn && (entry.index < entry.fill || state_->Refill(entry, where)) &&
        entry.buffer[entry.index] == kLineFeed) {
      ++entry.index;
    }
    return line;
  }
  if (!collected) RaiseStop(err::kInputPastEnd, where);
  return line;
}

bool TextFiles::AtEnd(std::int16_t number, SourceLocation where) {
  FileEntry& entry = state_->FindInput(number, where);
  if (entry.index == entry.fill && !state_->Refill(entry, where)) return true;
  return entry.buffer[entry.index] == kEndOfData;
}

std::uint64_t TextFiles::BytesRead(std::int16_t number, SourceLocation where) {
  const FileEntry& entry = state_->FindInput(number, where);
  return entry.position + entry.index;
}

std::uint64_t TextFiles::InputLength(std::int16_t number, SourceLocation where) {
  const FileFacts facts = state_->fileSystem.Describe(state_->FindInput(number, where).handle);
  if (facts.error != 0) RaiseStop(facts.error, where);
  return facts.length;
}

bool TextFiles::IsOpen(std::int16_t number) const noexcept {
  return state_->Find(number) != nullptr;
}

std::uint64_t TextFiles::LineNumber(std::int16_t number, SourceLocation where) {
  return state_->FindInput(number, where).linesBegun;
}

void TextFiles::PutWholeLine(std::int16_t number, std::string_view line, SourceLocation where) {
  ThrowIfInterrupted();
  FileEntry& entry = state_->FindOutput(number, where);
  if (entry.lineEndFirst.empty() || line.empty()) {
    state_->WriteWhole(entry, line, where);
    return;
  }
  // The line end the file's last line lacks goes in the record's own write.
  std::string& joined = state_->joined;
  try {
    joined.assign(entry.lineEndFirst);
    joined.append(line);
  } catch (const std::bad_alloc&) {
    RaiseStop(err::kOutOfMemory, where);
  }
  state_->WriteWhole(entry, joined, where);
  entry.lineEndFirst = {};
}

void TextFiles::CloseAll(SourceLocation where) {
  if (const int error = state_->CloseEntries(); error != 0) RaiseStop(error, where);
}

FileIdentity TextFiles::Identity(std::int16_t number, SourceLocation where) {
  return state_->FindOpen(number, where).identity;
}

bool TextFiles::RemoveIfMadeEmpty(std::int16_t number, SourceLocation where) {
  const auto made = std::find_if(state_->made.begin(), state_->made.end(),
                                 [number](const MadeFile& file) { return file.number == number; });
  if (made == state_->made.end() || state_->Find(number) != nullptr) return false;
  const MadeFile file = *made;
  state_->made.erase(made);
  const FileFacts facts = state_->fileSystem.DescribePath(file.path);
  if (facts.error != 0) RaiseStop(facts.error, where);
  // Another file under the name by now, or bytes in it: not ours to take away.
  if (facts.kind != FileKind::Regular || facts.identity != file.identity || facts.length != 0) {
    return false;
  }
  if (const int error = state_->fileSystem.Remove(file.path); error != 0) RaiseStop(error, where);
  return true;
}

std::string TextFiles::ListFirst(std::string_view mask, SourceLocation where) {
  state_->searchStarted = true;
  state_->nextResult = 0;
  int error = 0;
  try {
    error = FindFiles(state_->fileSystem, mask, state_->searchResults, state_->nameForm);
  } catch (const std::bad_alloc&) {
    error = err::kOutOfMemory;
  }
  // A search that could not look is no answer: taking it as "nothing there"
  // would let an existing file be replaced unasked.
  if (error != 0) {
    state_->searchResults.clear();
    RaiseStop(error, where);
  }
  return ListNext(where);
}

std::string TextFiles::ListNext(SourceLocation where) {
  if (!state_->searchStarted) RaiseStop(err::kIllegalFunctionCall, where);
  if (state_->nextResult >= state_->searchResults.size()) return {};
  return state_->searchResults[state_->nextResult++];
}

Presence TextFiles::PresenceOf(std::string_view name, SourceLocation where) {
  if (!ListFirst(name, where).empty()) return Presence::File;
  // Only else is it asked what else the name stands for, if anything.
  PresenceAnswer answer;
  try {
    answer = FindPresence(state_->fileSystem, name, state_->nameForm);
  } catch (const std::bad_alloc&) {
    answer.error = err::kOutOfMemory;
  }
  if (answer.error != 0) RaiseStop(answer.error, where);
  return answer.presence;
}

bool TextFiles::LastOpenMetAHold() const noexcept { return state_->heldElsewhere; }

const FileSystem& TextFiles::System() const { return state_->fileSystem; }

}  // namespace kk
