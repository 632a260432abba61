// ParseNumber and FormatFixed beside the standard library's conversions, on
// the same surveyed coordinate texts and values.

#include <benchmark/benchmark.h>

#include <charconv>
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
  std::mt19937_64 random(42);
  std::vector<double> values;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 5) {
      case 0:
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

std::vector<std::string> CoordinateTexts() {
  std::vector<std::string> texts;
  std::size_t i = 0;
  for (double value : CoordinateValues()) {
    char buffer[32];
    const int decimals = (i++ % 5 == 1) ? 2 : (i % 5 == 3 ? 1 : 3);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    texts.emplace_back(buffer);
  }
  return texts;
}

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
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_FormatFixed);

void BM_ToChars(benchmark::State& state) {
  const auto& values = Values();
  char buffer[64];
  std::size_t i = 0;
  for (auto _ : state) {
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

BENCHMARK_MAIN();
