// The conversion pass against a floor of the same system calls.
//
// Generates a file of point lines in fixed columns, converts it to KOR with
// RunConversionPass, and runs beside it a floor that makes the same requests
// (128-byte reads of the input, the lock of the output, one write per record
// line with its line end) without parsing or formatting anything, and the pass's file calls with
// a fixed text in place of the record line. Prints the best time of each,
// the user and system time each took per line on average (what the pass adds
// to the floor is its own work, in user time), the peak memory of a pass over 1,000 and over the
// full count of lines (each in its own child process), the minimum, median and maximum of the
// rounds' pass / floor ratios, and last the line "ratio: X.XX" (best pass / best floor).
//
// Usage: conversion_bench [lines] [repeats]

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/conversion_pass.h"
#include "files/text_files.h"
#include "platform/posix/posix_file_system.h"
#include "point_lines.h"

namespace {

constexpr std::size_t kBlockSize = 128;
constexpr std::size_t kKorLineLength = 56;
constexpr long kSmallLines = 1000;

const kk::FieldLayout kLayout{{1, 10}, {11, 24}, {25, 37}, {38, 47}};

void GeneratePoints(const std::string& path, long lines) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  PointLines points;
  for (long n = 1; n <= lines; ++n) {
    const std::string_view line = points.Next();
    std::fwrite(line.data(), 1, line.size(), out);
  }
  std::fclose(out);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TimePass(const std::string& input, const std::string& output) {
  kk::PosixFileSystem fileSystem;
  kk::TextFiles files(fileSystem);
  kk::ConversionJob job;
  job.inputFileName = input;
  job.outputFileName = output;
  job.layout = kLayout;
  const auto start = std::chrono::steady_clock::now();
  kk::RunConversionPass(job, files);
  return SecondsSince(start);
}

// The pass's file calls alone: every line read, a fixed text written for it.
double TimeFileLayer(const std::string& input, const std::string& output) {
  kk::PosixFileSystem fileSystem;
  kk::TextFiles files(fileSystem);
  const std::string text = std::string(kKorLineLength, 'x') + "\r\n";
  std::string spare;
  const auto start = std::chrono::steady_clock::now();
  files.OpenFile(input, 1, kk::FileMode::ForInput);
  files.OpenFile(output, 2, kk::FileMode::ForOutput);
  while (!files.AtEnd(1)) {
    static_cast<void>(files.ReadLineInto(1, spare));
    files.PutWholeLine(2, text);
  }
  files.CloseAll();
  return SecondsSince(start);
}

// The same opens, reads, writes and closes as the pass, cutting nothing but
// the line ends out of the blocks.
double TimeFloor(const std::string& input, const std::string& output) {
  const auto start = std::chrono::steady_clock::now();
  const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  struct stat facts {};
  ::fstat(in, &facts);
  ::fstat(out, &facts);
  if (in < 0 || out < 0 || ::flock(out, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(out, 0) != 0) {
    std::perror("floor");
    std::exit(1);
  }
  const std::string text = std::string(kKorLineLength, 'x') + "\r\n";
  char block[kBlockSize];
  off_t readAt = 0;
  off_t writeAt = 0;
  for (;;) {
    const ssize_t got = ::pread(in, block, kBlockSize, readAt);
    if (got <= 0) break;
    readAt += got;
    for (ssize_t k = 0; k < got; ++k) {
      if (block[k] != '\r') continue;
      writeAt += ::pwrite(out, text.data(), text.size(), writeAt);
    }
  }
  if (::ftruncate(out, writeAt) != 0) std::perror("floor");
  ::close(out);
  ::close(in);
  return SecondsSince(start);
}

// User and system seconds this process has used so far.
struct CpuTime {
  double user = 0;
  double system = 0;
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

CpuTime CpuTimeSoFar() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
}

// Runs `measure` and adds the processor time it took to `total`; returns its
// wall time.
template <typename Measure>
double Timed(CpuTime& total, Measure measure) {
  const CpuTime before = CpuTimeSoFar();
  const double wall = measure();
  const CpuTime after = CpuTimeSoFar();
  total.user += after.user - before.user;
  total.system += after.system - before.system;
  return wall;
}

void PrintCpuPerLine(const char* what, const CpuTime& total, int repeats, long lines) {
  const double perLine = 1e9 / (static_cast<double>(repeats) * static_cast<double>(lines));
  std::printf("%s user %.0f ns, system %.0f ns per line (mean)\n", what, total.user * perLine,
              total.system * perLine);
}

// Peak resident memory in KiB of a child process that runs one pass.
long PeakMemoryOfPass(const std::string& input, const std::string& output) {
  const pid_t child = ::fork();
  if (child == 0) {
    TimePass(input, output);
    ::_exit(0);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || status != 0) {
    std::fprintf(stderr, "memory run failed\n");
    std::exit(1);
  }
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
  std::string folder = (std::filesystem::temp_directory_path() / "kk-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string big = folder + "/points.txt";
  const std::string small = folder + "/small.txt";
  const std::string output = folder + "/points.kor";
  GeneratePoints(big, lines);
  GeneratePoints(small, kSmallLines);
  const auto bytes = std::filesystem::file_size(big);

  double bestPass = 1e30;
  double bestFloor = 1e30;
  double bestFileLayer = 1e30;
  CpuTime floorCpu;
  CpuTime fileLayerCpu;
  CpuTime passCpu;
  std::vector<double> ratios;  // pass / floor in each round
  for (int round = 0; round < repeats; ++round) {
    const double floor = Timed(floorCpu, [&] { return TimeFloor(big, output); });
    bestFloor = std::min(bestFloor, floor);
    bestFileLayer =
        std::min(bestFileLayer, Timed(fileLayerCpu, [&] { return TimeFileLayer(big, output); }));
    const double pass = Timed(passCpu, [&] { return TimePass(big, output); });
    bestPass = std::min(bestPass, pass);
    ratios.push_back(pass / floor);
  }
  std::sort(ratios.begin(), ratios.end());
  const auto written = std::filesystem::file_size(output);
  const long smallPeak = PeakMemoryOfPass(small, output);
  const long bigPeak = PeakMemoryOfPass(big, output);
  std::filesystem::remove_all(folder);

  std::printf("input: %ld lines, %.1f MB; output %.1f MB (KOR)\n", lines,
              static_cast<double>(bytes) / 1e6, static_cast<double>(written) / 1e6);
  std::printf("floor (same system calls): best of %d %.3f s\n", repeats, bestFloor);
  std::printf("file layer, fixed text:    best of %d %.3f s (%.2f x floor)\n", repeats,
              bestFileLayer, bestFileLayer / bestFloor);
  std::printf("conversion pass:           best of %d %.3f s (%.0f ns per line)\n", repeats,
              bestPass, bestPass * 1e9 / static_cast<double>(lines));
  PrintCpuPerLine("floor:          ", floorCpu, repeats, lines);
  PrintCpuPerLine("file layer:     ", fileLayerCpu, repeats, lines);
  PrintCpuPerLine("conversion pass:", passCpu, repeats, lines);
  std::printf("peak memory: %ld lines %ld KiB, %ld lines %ld KiB, difference %ld KiB\n",
              kSmallLines, smallPeak, lines, bigPeak, bigPeak - smallPeak);
  std::printf(
      "pass / floor in each round: min %.2f, median %.2f, max %.2f (%d alternated rounds)\n",
      ratios.front(), ratios[ratios.size() / 2], ratios.back(), repeats);
  std::printf("ratio: %.2f\n", bestPass / bestFloor);
  return 0;
}
