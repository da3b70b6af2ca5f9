// wheelgen check on the classic lottery wheel: pick 6 over 49 numbers, win 3 with 6 right. The
// guarantee-only check against the full check (guarantee and all 23 prize counts), on the
// sample library's wheel and on its first 163 games (the size of the best known such wheel),
// which miss draws, so that the check must count them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_check.h"
#include "wheels/make/wheel_text.h"

namespace {

constexpr int kBestKnownGames = 163;

wheels::TextWheel SampleWheel() {
  const std::string path = std::string(WHEEL_SOURCE_DIR) + "/samples/wheels/pick6/6-49-3-6-0.txt";
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  const auto read = wheels::ParseWheelText(std::string(bytes->begin(), bytes->end()));
  if (!read.wheel) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), read.error.c_str());
    std::exit(1);
  }
  return *read.wheel;
}

std::vector<uint8_t> BinOf(int games) {
  wheels::TextWheel sample = SampleWheel();
  if (games > 0) sample.wheel.positions.resize(static_cast<size_t>(games) * 6);
  return wheels::EncodeShortFormBin(sample.wheel, sample.counts);
}

void Check(benchmark::State& state, wheels::CheckScope scope) {
  const std::vector<uint8_t> bin = BinOf(static_cast<int>(state.range(0)));
  bool good = false;
  for (auto _ : state) {
    const wheels::CheckReport report = wheels::CheckBinWheel(bin, scope);
    good = report.good;
    benchmark::DoNotOptimize(report);
  }
  state.counters["games"] = static_cast<double>((bin.size() - 76) / 6);
  state.counters["good"] = good;
}

void BM_CheckGuaranteeOnly(benchmark::State& state) {
  Check(state, wheels::CheckScope::kGuaranteeOnly);
}
void BM_CheckEverything(benchmark::State& state) { Check(state, wheels::CheckScope::kEverything); }

// Argument: the games kept from the sample wheel's start (0: all of them).
BENCHMARK(BM_CheckGuaranteeOnly)->Arg(0)->Arg(kBestKnownGames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEverything)
    ->Arg(0)
    ->Arg(kBestKnownGames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
