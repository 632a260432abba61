// The conversion pass's own work per line: the same pass as
// conversion_bench over files held in memory, so that no system call is
// timed and the figure is the parsing, formatting and line handling alone.
// Prints the best time of the repeats in ns per line.
//
// Usage: pass_work_bench [lines] [repeats]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "convert/conversion_pass.h"
#include "files/file_system.h"
#include "files/text_files.h"
#include "point_lines.h"

namespace {

constexpr kk::FileHandle kInput = 3;
constexpr kk::FileHandle kOutput = 4;

// "IN" is the generated text; what is written to "OUT" is only counted.
class MemoryFileSystem final : public kk::FileSystem {
 public:
  explicit MemoryFileSystem(std::string input) : input_(std::move(input)) {}

  kk::OpenResult Open(const std::string& path, kk::OpenIntent) override {
    return {path == "IN" ? kInput : kOutput, 0};
  }
  kk::TransferResult ReadAt(kk::FileHandle, char* buffer, std::size_t size,
                            std::uint64_t offset) override {
    if (offset >= input_.size()) return {0, 0};
    const std::size_t count = std::min<std::size_t>(size, input_.size() - offset);
    std::memcpy(buffer, input_.data() + offset, count);
    return {count, 0};
  }
  kk::TransferResult WriteAt(kk::FileHandle, const char*, std::size_t size,
                             std::uint64_t) override {
    written_ += size;
    return {size, 0};
  }
  kk::FileFacts Describe(kk::FileHandle handle) override {
    kk::FileFacts facts;
    facts.identity = {1, static_cast<std::uint64_t>(handle)};
    facts.kind = kk::FileKind::Regular;
    facts.length = handle == kInput ? input_.size() : 0;
    return facts;
  }
  int SetLength(kk::FileHandle, std::uint64_t) override { return 0; }
  int Close(kk::FileHandle) override { return 0; }
  kk::FileKind KindOf(const std::string&) override { return kk::FileKind::Regular; }
  bool ListFolder(const std::string&, std::vector<std::string>& names) override {
    names = {"IN", "OUT"};
    return true;
  }
  std::uint64_t Written() const { return written_; }

 private:
  std::string input_;
  std::uint64_t written_ = 0;
};

std::string GeneratePoints(long lines) {
  std::string text;
  PointLines points;
  for (long n = 1; n <= lines; ++n) text += points.Next();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 200000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 15;
  MemoryFileSystem fileSystem(GeneratePoints(lines));
  kk::ConversionJob job;
  job.inputFileName = "IN";
  job.outputFileName = "OUT";
  job.layout = {{1, 10}, {11, 24}, {25, 37}, {38, 47}};
  double best = 1e30;
  for (int round = 0; round < repeats; ++round) {
    kk::TextFiles files(fileSystem);
    const auto start = std::chrono::steady_clock::now();
    kk::RunConversionPass(job, files);
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("pass over memory: %ld lines, best of %d %.1f ns per line (%.1f MB written)\n", lines,
              repeats, best * 1e9 / static_cast<double>(lines),
              static_cast<double>(fileSystem.Written()) / 1e6 / repeats);
  return 0;
}
