// The exhaustive prize-count and guarantee analysis of a pick-6 wheel over 30 numbers, the
// size of the largest sample wheels.
#include <benchmark/benchmark.h>

#include "wheels/core/prize_analysis.h"
#include "wheels/make/wheel_maker.h"

namespace {

wheels::Wheel MadeWheel(int w, int m) {
  const auto made = wheels::MakeWheel({6, 30, w, m, 0, 1, 20000, {}});
  return *made.wheel;
}

void BM_AnalyzePick6Over30(benchmark::State& state) {
  const wheels::Wheel wheel =
      MadeWheel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  state.counters["games"] = wheel.GameCount();
  for (auto _ : state) benchmark::DoNotOptimize(wheels::AnalyzeWheel(wheel));
}
// Win 3 with 3 right (a few hundred games) and win 3 with 6 right (a few dozen).
BENCHMARK(BM_AnalyzePick6Over30)->Args({3, 3})->Args({3, 6})->Unit(benchmark::kMillisecond);

}  // namespace
