// The two pieces of wheel play whose work grows with the wheel, on the largest wheel a library
// can hold: pick 10 with 6,552 games over 100 numbers (65,520 bytes, the whole wheel buffer).
// Each must take well under 50 ms for the screens to feel instant.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "play/combination_table.h"
#include "tickets/tickets.h"

namespace {

constexpr int kPick = 10;
constexpr int kGames = 6552;
constexpr int kNumbers = 100;

// Games of ten distinct positions 1..100 in ascending order, as a wheel buffer holds them.
std::vector<uint8_t> LargestWheel() {
  std::mt19937 random(20030612);
  std::vector<uint8_t> games;
  games.reserve(static_cast<size_t>(kGames) * kPick);
  std::vector<uint8_t> positions(kNumbers);
  for (int p = 0; p < kNumbers; ++p)
    positions[static_cast<size_t>(p)] = static_cast<uint8_t>(p + 1);
  for (int g = 0; g < kGames; ++g) {
    std::shuffle(positions.begin(), positions.end(), random);
    std::vector<uint8_t> game(positions.begin(), positions.begin() + kPick);
    std::sort(game.begin(), game.end());
    games.insert(games.end(), game.begin(), game.end());
  }
  return games;
}

// The player's numbers: 0..99 shuffled over the positions.
std::vector<uint8_t> NumberList() {
  std::vector<uint8_t> list(101);
  list[0] = kNumbers;
  for (int p = 1; p <= kNumbers; ++p)
    list[static_cast<size_t>(p)] = static_cast<uint8_t>((p * 37) % 100);
  return list;
}

void BM_ExpandTickets(benchmark::State& state) {
  const std::vector<uint8_t> games = LargestWheel();
  const std::vector<uint8_t> numbers = NumberList();
  std::vector<uint8_t> tickets(games.size());
  for (auto _ : state) {
    tickets::ExpandGames(games, kPick, numbers, tickets);
    benchmark::DoNotOptimize(tickets.data());
  }
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_ExpandTickets)->Unit(benchmark::kMillisecond);

// The list of triads (3) or pairs (2): counting every game's combinations and sorting them.
void BM_CombinationList(benchmark::State& state) {
  const std::vector<uint8_t> games = LargestWheel();
  const auto mode = static_cast<play::CombinationMode>(state.range(0));
  auto table = std::make_unique<play::CombinationTable>();
  for (auto _ : state) {
    play::BuildCombinationList(*table, mode, {games, kPick, 0, kNumbers});
    benchmark::DoNotOptimize(table->count);
  }
  state.counters["entries"] = table->count;
  state.counters["not_counted"] = table->not_counted;
  state.SetItemsProcessed(state.iterations() * kGames);
}
BENCHMARK(BM_CombinationList)->Arg(play::kTriads)->Arg(play::kPairs)->Unit(benchmark::kMillisecond);

}  // namespace
