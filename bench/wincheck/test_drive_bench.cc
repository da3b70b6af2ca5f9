// The win tallies of a test drive: 5,000 drawings against the 6,552 tickets of a pick-10 wheel
// over 100 numbers, tallied with the tickets as bit sets against the same drawings counted
// number by number. Two games: 6 drawn + 1 bonus of 1..49, and 20 drawn of 1..80; one drawing
// in a hundred repeats a number (as a damaged file or a typing slip would), so the fallback is
// timed too. Ends with "speed-up: <ratio>x, results identical" (the smaller ratio of the two
// games), or exits with 1 when any drawing's tallies differ.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "wincheck/win_tallies.h"

namespace {

using Clock = std::chrono::steady_clock;
using wincheck::DrawingBytes;
using wincheck::DrawingShape;
using wincheck::WinTallies;

constexpr int kPick = 10;
constexpr int kGames = 6552;
constexpr int kNumbers = 100;
constexpr int kDrawings = 5000;

struct BenchGame {
  const char* name;
  DrawingShape shape;
  int highest;
};

// Tickets of kPick distinct numbers 0..99, each ascending.
std::vector<uint8_t> RandomTickets(std::mt19937& random) {
  std::vector<uint8_t> tickets;
  std::vector<uint8_t> numbers(kNumbers);
  std::iota(numbers.begin(), numbers.end(), 0);
  for (int g = 0; g < kGames; ++g) {
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::sort(numbers.begin(), numbers.begin() + kPick);
    tickets.insert(tickets.end(), numbers.begin(), numbers.begin() + kPick);
  }
  return tickets;
}

std::vector<DrawingBytes> RandomDrawings(const BenchGame& game, std::mt19937& random) {
  std::vector<uint8_t> pool(static_cast<size_t>(game.highest));
  std::iota(pool.begin(), pool.end(), 1);
  const size_t count = static_cast<size_t>(game.shape.drawn_count + game.shape.bonus_count);
  std::vector<DrawingBytes> drawings(kDrawings);
  for (size_t d = 0; d < drawings.size(); ++d) {
    std::shuffle(pool.begin(), pool.end(), random);
    DrawingBytes& drawing = drawings[d];
    drawing.fill(wincheck::kEmptySlot);
    std::copy_n(pool.begin(), count, drawing.begin() + wincheck::kFirstNumberSlot);
    if (d % 100 == 99)
      drawing[wincheck::kFirstNumberSlot + 1] = drawing[wincheck::kFirstNumberSlot];
  }
  return drawings;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const BenchGame games[] = {{"6 + 1 of 49", {6, 1}, 49}, {"20 of 80", {20, 0}, 80}};
  std::mt19937 random(20030612);
  const std::vector<uint8_t> tickets = RandomTickets(random);
  double smallest_ratio = 0;
  for (const BenchGame& game : games) {
    const std::vector<DrawingBytes> drawings = RandomDrawings(game, random);

    std::vector<WinTallies> expected;
    expected.reserve(drawings.size());
    Clock::time_point start = Clock::now();
    for (const DrawingBytes& drawing : drawings) {
      expected.push_back(
          wincheck::ComputeWinTalliesByCounting(tickets, kPick, drawing, game.shape));
    }
    const double counting = SecondsSince(start);

    // The fast tally is repeated until the time measured is long enough to trust; making the
    // sets is part of each run, as it is part of each test drive.
    int runs = 0;
    double fast = 0;
    std::vector<WinTallies> found(drawings.size());
    start = Clock::now();
    do {
      const wincheck::TicketSets sets = wincheck::MakeTicketSets(tickets, kPick);
      for (size_t d = 0; d < drawings.size(); ++d) {
        found[d] = wincheck::ComputeWinTallies(sets, drawings[d], game.shape);
      }
      ++runs;
      fast = SecondsSince(start);
    } while (fast < 0.25);
    fast /= runs;

    uint64_t winners = 0;
    for (size_t d = 0; d < drawings.size(); ++d) {
      if (found[d] != expected[d]) {
        std::printf("%s: the tallies of drawing %zu differ\n", game.name, d + 1);
        return 1;
      }
      for (int t = 1; t <= wincheck::kMaxHits; ++t) {
        winners += found[d].no_bonus_wins[static_cast<size_t>(t)] +
                   found[d].bonus_wins[static_cast<size_t>(t)];
      }
    }
    const double ratio = counting / fast;
    std::printf(
        "%s: %d drawings x %d pick-%d tickets, %llu ticket hits; counting %.3f s, "
        "bit sets %.4f s, %.1fx\n",
        game.name, kDrawings, kGames, kPick, static_cast<unsigned long long>(winners), counting,
        fast, ratio);
    smallest_ratio = smallest_ratio == 0 ? ratio : std::min(smallest_ratio, ratio);
  }
  std::printf("speed-up: %.1fx, results identical\n", smallest_ratio);
  return 0;
}
