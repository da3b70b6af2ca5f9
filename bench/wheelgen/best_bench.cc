// wheelgen best on rows its constructions settle (the best known size, no search time): the
// time from the request to the checked wheel, the catalogue of designs made and checked once
// per process as in one run of the command. Each row is labelled with the method that made it
// and its size; a row that misses the best known size fails the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "wheels/constructions/catalogue.h"
#include "wheels/core/known_sizes.h"
#include "wheels/make/best_wheel.h"

namespace {

struct Row {
  int k, v, t;
};

constexpr Row kRows[] = {
    {6, 22, 3}, {6, 26, 3}, {5, 21, 2}, {5, 25, 2}, {7, 23, 4}, {4, 40, 2}, {7, 49, 2},
    {5, 17, 3}, {4, 20, 3}, {6, 12, 5}, {4, 37, 2}, {7, 15, 3}, {6, 42, 3},
};

void Best(benchmark::State& state, Row row) {
  const wheels::MakeRequest request{row.k, row.v, row.t, row.t, 0};
  wheels::DirectDesigns();  // made once per run of the command, timed by the first row
  wheels::MadeWheel best;
  for (auto _ : state) {
    best = wheels::MakeBestWheel(request, 0);  // no seconds: the constructions alone
    benchmark::DoNotOptimize(best);
  }
  const auto known = wheels::BestKnownCovering(row.v, row.k, row.t);
  if (!best.wheel || !known || best.wheel->GameCount() != known->games) {
    std::fprintf(stderr, "C(%d,%d,%d): not the best known size\n", row.v, row.k, row.t);
    std::exit(1);
  }
  state.SetLabel(best.method + ", " + std::to_string(best.wheel->GameCount()) + " games");
}

void Catalogue(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(wheels::GeometryDesigns());
    benchmark::DoNotOptimize(wheels::WittFamilyDesigns());
    benchmark::DoNotOptimize(wheels::InversivePlaneDesigns());
  }
}
BENCHMARK(Catalogue)->Unit(benchmark::kMillisecond);

const bool registered = [] {
  for (const Row& row : kRows) {
    const std::string name = "Best/C(" + std::to_string(row.v) + "," + std::to_string(row.k) + "," +
                             std::to_string(row.t) + ")";
    benchmark::RegisterBenchmark(name.c_str(), Best, row)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
