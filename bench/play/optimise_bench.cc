// The optimiser's search scored from the touched tickets against the same search expanding
// every ticket of every trial, with the same seed, on a pick-6 wheel of 1,000 games over 49
// numbers and on the largest wheel a library holds (pick 10, 6,552 games over 100 numbers).
// Ends with "speed-up: <ratio>x, results identical" (the smaller ratio of the two wheels), or
// exits with 1 when the two searches disagree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "play/optimiser.h"
#include "play/sum_chart.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

struct BenchWheel {
  const char* name;
  int pick;
  int numbers;
  int games;
  int game_size;
  uint8_t first_number;
};

// Games of `pick` distinct positions 1..numbers, each ascending.
Bytes RandomGames(const BenchWheel& wheel, std::mt19937& random) {
  Bytes games;
  games.reserve(static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick));
  std::vector<int> positions(static_cast<size_t>(wheel.numbers));
  std::iota(positions.begin(), positions.end(), 1);
  for (int g = 0; g < wheel.games; ++g) {
    std::shuffle(positions.begin(), positions.end(), random);
    std::sort(positions.begin(), positions.begin() + wheel.pick);
    for (int p = 0; p < wheel.pick; ++p) {
      games.push_back(static_cast<uint8_t>(positions[static_cast<size_t>(p)]));
    }
  }
  return games;
}

play::RandomBelow Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int n) { return static_cast<int>((*engine)() % static_cast<uint32_t>(n)); };
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool Same(const play::OrderFound& a, const play::OrderFound& b) {
  return a.order == b.order && a.score == b.score && a.spread == b.spread && a.lowest == b.lowest &&
         a.highest == b.highest && a.trials == b.trials;
}

}  // namespace

int main() {
  const BenchWheel wheels[] = {{"pick 6, 1,000 games over 49 numbers", 6, 49, 1000, 49, 1},
                               {"pick 10, 6,552 games over 100 numbers", 10, 100, 6552, 99, 0}};
  double smallest_ratio = 0;
  for (const BenchWheel& wheel : wheels) {
    std::mt19937 random(20030612);
    const Bytes games = RandomGames(wheel, random);
    Bytes order(static_cast<size_t>(wheel.numbers));
    std::iota(order.begin(), order.end(), wheel.first_number);
    std::shuffle(order.begin(), order.end(), random);
    Bytes tickets(games.size());

    double straightforward = 0;
    double incremental = 0;
    for (auto mode : {play::OptimiseMode::kBestAverage, play::OptimiseMode::kBestSpread}) {
      const play::OrderSearch search{
          games, wheel.pick, order, 0, play::SumCentre(wheel.pick, wheel.game_size), mode};
      const uint32_t seed = static_cast<uint32_t>(random());

      Clock::time_point start = Clock::now();
      const play::OrderFound expected =
          play::SearchBestOrderByExpansion(search, Seeded(seed), tickets);
      straightforward += SecondsSince(start);

      // The fast search is repeated until the time measured is long enough to trust.
      int runs = 0;
      double fast = 0;
      play::OrderFound found;
      start = Clock::now();
      do {
        found = play::SearchBestOrder(search, Seeded(seed));
        ++runs;
        fast = SecondsSince(start);
      } while (fast < 0.25);
      incremental += fast / runs;

      if (!Same(found, expected)) {
        std::printf("%s, mode %d: results differ (score %lld / %lld, spread %d / %d)\n", wheel.name,
                    static_cast<int>(mode), static_cast<long long>(found.score),
                    static_cast<long long>(expected.score), found.spread, expected.spread);
        return 1;
      }
      std::printf("%s, %s: %lld trials, spread %d, score %lld\n", wheel.name,
                  mode == play::OptimiseMode::kBestAverage ? "best average" : "best spread",
                  static_cast<long long>(found.trials), found.spread,
                  static_cast<long long>(found.score));
    }
    const double ratio = straightforward / incremental;
    std::printf("%s: every ticket %.3f s, touched tickets %.4f s, %.1fx\n", wheel.name,
                straightforward, incremental, ratio);
    smallest_ratio = smallest_ratio == 0 ? ratio : std::min(smallest_ratio, ratio);
  }
  std::printf("speed-up: %.1fx, results identical\n", smallest_ratio);
  return 0;
}
