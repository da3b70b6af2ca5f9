// Bringing a wheel of one's own and playing to a budget, on the classic lottery wheel: pick 6
// over 49 numbers, win 3 with 6 right. The time of `wheelgen import` (reading the text, the
// coverage walk that finds the guarantees, the prize counts) and of `wheelgen check --coverage`
// on the first 163 games of the sample library's wheel (the size of the best known such wheel),
// and the share of the draws that a 100-game budget wheel reaches in 60 seconds of search.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/budget_wheel.h"
#include "wheels/make/plain_wheel.h"
#include "wheels/make/wheel_text.h"

namespace {

constexpr int kBestKnownGames = 163;
constexpr int kBudgetGames = 100;
constexpr double kBudgetSeconds = 60;

wheels::TextWheel FirstGamesOfTheSample() {
  const std::string path = std::string(WHEEL_SOURCE_DIR) + "/samples/wheels/pick6/6-49-3-6-0.txt";
  const auto bytes = platform::ReadWholeFile(path);
  const auto read = bytes ? wheels::ParseWheelText(std::string(bytes->begin(), bytes->end()))
                          : wheels::TextWheelRead{};
  if (!read.wheel) {
    std::fprintf(stderr, "cannot read the wheel of %s\n", path.c_str());
    std::exit(1);
  }
  wheels::TextWheel sample = *read.wheel;
  sample.wheel.positions.resize(static_cast<size_t>(kBestKnownGames) * 6);
  return sample;
}

// The games as a player types them: "01-02-03-05-07-10", one a line.
std::string AsPlainText(const wheels::Wheel& wheel) {
  std::string text;
  char number[4];
  for (size_t i = 0; i < wheel.positions.size(); ++i) {
    std::snprintf(number, sizeof number, "%02d", wheel.positions[i]);
    text += number;
    text += (i + 1) % 6 == 0 ? "\n" : "-";
  }
  return text;
}

void BM_Import(benchmark::State& state) {
  const std::string text = AsPlainText(FirstGamesOfTheSample().wheel);
  for (auto _ : state) {
    const auto read = wheels::ReadPlainWheel(text, {49, 0});
    wheels::Wheel wheel = *read.wheel;
    const auto strongest =
        wheels::StrongestGuarantee(wheels::MeasureCoverage(wheel), wheels::LowestStatedWin(0));
    wheel.win_size = strongest->win;
    wheel.right_size = strongest->right;
    const auto bin = wheels::EncodeShortFormBin(wheel, wheels::AnalyzeWheel(wheel).counts);
    benchmark::DoNotOptimize(bin);
  }
}

void BM_CheckCoverage(benchmark::State& state) {
  const wheels::TextWheel sample = FirstGamesOfTheSample();
  const std::vector<uint8_t> bin = wheels::EncodeShortFormBin(sample.wheel, sample.counts);
  for (auto _ : state) {
    const auto read = wheels::ReadBinWheel(bin);
    const auto table = wheels::CoverageTable(wheels::MeasureCoverage(read.wheel->wheel));
    benchmark::DoNotOptimize(table);
  }
}

void BM_BudgetShareIn60Seconds(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    wheels::MakeRequest request{6, 49, 3, 6, 0, 1, UINT64_MAX, {}};
    request.should_stop = [start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
             kBudgetSeconds;
    };
    const auto budget = wheels::MakeBudgetWheel(request, kBudgetGames);
    state.SetLabel(wheels::BudgetShareText(budget, 6));
    state.counters["share_percent"] = 100.0 * static_cast<double>(budget.winning) /
                                      static_cast<double>(std::max<uint64_t>(budget.draws, 1));
    state.counters["steps"] = static_cast<double>(budget.steps_used);
  }
}

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckCoverage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetShareIn60Seconds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
