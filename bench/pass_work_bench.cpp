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
#include <string>
#include <vector>

#include "convert/conversion_pass.h"
#include "files/text_files.h"
#include "point_lines.h"
#include "support/memory_file_system.h"

namespace {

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
  kk::test::MemoryFileSystem fileSystem;
  fileSystem.AddFile("IN", GeneratePoints(lines));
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
              static_cast<double>(fileSystem.Content("OUT").value_or("").size()) / 1e6);
  return 0;
}
