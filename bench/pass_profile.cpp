// A short conversion pass for instruction counting, not timing:
//   valgrind --tool=callgrind --toggle-collect='ConvertOnce*' ./pass_profile
// counts the user-space instructions of 50,000 KOR lines, repeatably.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "convert/conversion_pass.h"
#include "files/text_files.h"
#include "platform/posix/posix_file_system.h"

// Kept out of line, so that the count can start and stop here even when the
// pass itself is inlined across files.
[[gnu::noinline]] void ConvertOnce(const kk::ConversionJob& job, kk::TextFiles& files) {
  kk::RunConversionPass(job, files);
}

int main() {
  const std::string folder = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
  const std::string input = folder + "/kk_pass_profile.txt";
  const std::string output = folder + "/kk_pass_profile.kor";
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (file == nullptr) return 1;
  for (int n = 1; n <= 50000; ++n) {
    std::fprintf(file, "  P%07d   %11.3f  %11.3f  %8.3f\r\n", n, 4512345.678 + n * 0.37,
                 5412345.67 - n * 0.21, 100 + (n % 500) * 0.113);
  }
  std::fclose(file);

  kk::PosixFileSystem fileSystem;
  kk::TextFiles files(fileSystem);
  kk::ConversionJob job;
  job.inputFileName = input;
  job.outputFileName = output;
  job.layout = {{1, 10}, {11, 24}, {25, 37}, {38, 47}};
  ConvertOnce(job, files);
  std::remove(input.c_str());
  std::remove(output.c_str());
  return 0;
}
