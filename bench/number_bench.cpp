// ParseNumber and the formatter beside the standard library's conversions,
// on the same surveyed coordinate texts and values: first each on its own
// (Google Benchmark), then each pair in alternated rounds, with the minimum,
// median and maximum of the rounds' ratios.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/format_fixed.h"
#include "numbers/parse_number.h"
#include "numbers/parse_number_general.h"

namespace {

// Eastings, northings and heights as a survey file holds them, with some
// negatives and short values.
std::vector<double> CoordinateValues() {
  // The seed is fixed and the standard defines this generator's sequence, so every call returns
  // the same 4,096 values. Taking remainders, not a library distribution, keeps them the same on
  // other standard libraries too.
  std::mt19937_64 random(42);
  std::vector<double> values;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 5) {
      case 0:
        // Dividing a whole remainder sets the number of decimals: 12,345,678 / 1000.0 gives
        // 4512345.678. The values stay between 4500000.000 and 4599999.999.
        values.push_back(4500000.0 + static_cast<double>(random() % 100'000'000) / 1000.0);
        break;
      case 1:
        values.push_back(5400000.0 + static_cast<double>(random() % 10'000'000) / 100.0);
        break;
      case 2:
        values.push_back(static_cast<double>(random() % 10'000) / 10.0);
        break;
      case 3:
        values.push_back(-static_cast<double>(random() % 100'000) / 1000.0);
        break;
      default:
        values.push_back(static_cast<double>(random() % 100));
        break;
    }
  }
  return values;
}

// Writes the numbers of CoordinateValues as text, in the same order, so text k and value k belong
// together.
std::vector<std::string> CoordinateTexts() {
  std::vector<std::string> texts;
  std::size_t i = 0;
  for (double value : CoordinateValues()) {
    char buffer[32];
    // The first test sees the index before the increment, the second sees it after. Index 1 gets 2
    // decimals; at index 2, i is already 3, so it gets 1; indexes 0, 3 and 4 get 3. This matches
    // the divisors in CoordinateValues, and whole numbers come out like "57.000".
    const int decimals = (i++ % 5 == 1) ? 2 : (i % 5 == 3 ? 1 : 3);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    texts.emplace_back(buffer);
  }
  return texts;
}

// Built on the first call and then shared. The benchmarks call this ahead of their timed loop, so
// building the texts is not measured.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = CoordinateTexts();
  return texts;
}

const std::vector<double>& Values() {
  static const std::vector<double> values = CoordinateValues();
  return values;
}

void BM_ParseNumber(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop a call whose result is unused. The index wraps
    // round the texts, and its remainder is part of the measured time here, unlike in PrintRatios.
    benchmark::DoNotOptimize(kk::ParseNumber(texts[i++ % texts.size()]));
  }
}
BENCHMARK(BM_ParseNumber);

// The same texts through the general digit walk alone, to show what the
// shortcut for short decimals gains.
void BM_ParseNumberGeneral(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kk::ParseNumberGeneral(texts[i++ % texts.size()]));
  }
}
BENCHMARK(BM_ParseNumberGeneral);

void BM_FromChars(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = texts[i++ % texts.size()];
    double value = 0;
    // The error code is not looked at; a text that failed to parse would leave value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_FromChars);

void BM_Strtod(benchmark::State& state) {
  const auto& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(texts[i++ % texts.size()].c_str(), nullptr));
  }
}
BENCHMARK(BM_Strtod);

void BM_FormatFixed(benchmark::State& state) {
  const auto& values = Values();
  char buffer[kk::kMaxFixedLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kk::WriteFixed(buffer, values[i++ % values.size()], kk::kKorCoordinatePattern));
    // Marks the written characters as used, so that the stores into the buffer are not optimized
    // away.
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_FormatFixed);

void BM_ToChars(benchmark::State& state) {
  const auto& values = Values();
  char buffer[64];
  std::size_t i = 0;
  for (auto _ : state) {
    // Writes neither padding nor a closing null: 4512345.678 takes 11 characters, where "%15.3f"
    // in BM_Snprintf puts four blanks before it.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i++ % values.size()],
                                std::chars_format::fixed, 3);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_ToChars);

void BM_Snprintf(benchmark::State& state) {
  const auto& values = Values();
  char buffer[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::snprintf(buffer, sizeof buffer, "%15.3f", values[i++ % values.size()]));
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_Snprintf);

}  // namespace

namespace {

// An odd count gives the sorted ratios a true middle: index 15 / 2 = 7 has seven rounds on either
// side.
constexpr int kRounds = 15;
constexpr int kPassesPerRound = 200;  // over all 4,096 texts or values

template <typename Work>
double SecondsOf(Work work) {
  // One measurement covers 200 x 4,096 = 819,200 conversions, which makes the cost of reading the
  // clock negligible.
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < kPassesPerRound; ++pass) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `ours` and `theirs` in turn, kRounds times, and prints the ratios.
template <typename Ours, typename Theirs>
void PrintAlternatedRatio(const char* what, Ours ours, Theirs theirs) {
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    const double mine = SecondsOf(ours);
    // Both sides run back to back within a round, so a slow change in machine speed largely
    // cancels out of the ratio. Below 1 means `ours` was faster.
    ratios.push_back(mine / SecondsOf(theirs));
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("%s: min %.2f, median %.2f, max %.2f (%d alternated rounds)\n", what, ratios.front(),
              ratios[ratios.size() / 2], ratios.back(), kRounds);
}

// Fetches both lists before any timing starts. The lambdas walk them directly, so the loop adds
// the same small cost to either side of a ratio.
void PrintRatios() {
  const auto& texts = Texts();
  const auto& values = Values();
  PrintAlternatedRatio(
      "ParseNumber / std::from_chars",
      [&] {
        for (const std::string& text : texts) benchmark::DoNotOptimize(kk::ParseNumber(text));
      },
      [&] {
        for (const std::string& text : texts) {
          double value = 0;
          std::from_chars(text.data(), text.data() + text.size(), value);
          benchmark::DoNotOptimize(value);
        }
      });
  char buffer[64];
  PrintAlternatedRatio(
      "WriteFixed ###########.### / std::to_chars (fixed, 3)",
      [&] {
        for (const double value : values) {
          benchmark::DoNotOptimize(kk::WriteFixed(buffer, value, kk::kKorCoordinatePattern));
          benchmark::DoNotOptimize(buffer);
        }
      },
      [&] {
        for (const double value : values) {
          auto result =
              std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
          benchmark::DoNotOptimize(result.ptr);
          benchmark::DoNotOptimize(buffer);
        }
      });
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize takes the flags it knows out of argv; anything left over is reported and ends the
  // program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs whatever benchmark filter was given, since these rounds are not registered with the
  // library.
  PrintRatios();
  return 0;
}
