// Index-gap coding of a pick-6 wheel over 49 numbers whose last game lies near the end of the
// lexicographic order: the fast coder (combination indices) beside stepping through every
// combination between two games.
#include <benchmark/benchmark.h>

#include "support/stepwise_gaps.h"
#include "wheellib/codec.h"
#include "wheellib/combinations.h"

using wheellib::Binomial;
using wheellib::CombinationAt;
using wheellib::DecodeGaps;
using wheellib::EncodeGaps;

namespace {

constexpr int kN = 49;
constexpr int kK = 6;

// Games spread evenly over the whole order, each gap just under the 65,535 limit.
std::vector<uint8_t> SpreadWheel() {
  const uint64_t total = Binomial(kN, kK);
  const uint64_t step = 65000;
  std::vector<uint8_t> wheel;
  for (uint64_t index = step - 1; index < total; index += step) {
    uint8_t game[kK];
    CombinationAt(index, kN, kK, game);
    wheel.insert(wheel.end(), game, game + kK);
  }
  return wheel;
}

int GamesIn(const std::vector<uint8_t>& wheel) { return static_cast<int>(wheel.size() / kK); }

void BM_EncodeGapsByIndex(benchmark::State& state) {
  auto wheel = SpreadWheel();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGaps(wheel, kN, kK, GamesIn(wheel)));
  state.counters["games"] = GamesIn(wheel);
}

void BM_EncodeGapsStepwise(benchmark::State& state) {
  auto wheel = SpreadWheel();
  for (auto _ : state) benchmark::DoNotOptimize(stepwise::Gaps(wheel, kN, kK));
}

void BM_DecodeGapsByIndex(benchmark::State& state) {
  auto wheel = SpreadWheel();
  auto block = *EncodeGaps(wheel, kN, kK, GamesIn(wheel));
  std::vector<uint8_t> out(wheel.size());
  for (auto _ : state) benchmark::DoNotOptimize(DecodeGaps(block, kN, kK, GamesIn(wheel), out));
}

void BM_DecodeGapsStepwise(benchmark::State& state) {
  auto wheel = SpreadWheel();
  auto gaps = *stepwise::Gaps(wheel, kN, kK);
  for (auto _ : state) benchmark::DoNotOptimize(stepwise::Games(gaps, kN, kK));
}

}  // namespace

BENCHMARK(BM_EncodeGapsByIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeGapsStepwise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGapsByIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeGapsStepwise)->Unit(benchmark::kMillisecond);
