// The optimiser: the scoring from touched tickets against the full expansion, the trials of
// the schedule, power numbers kept, the games sorted afterwards, and wheels with nothing to
// rearrange.
#include "play/optimiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "play/sum_chart.h"
#include "wheellib/codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

play::RandomBelow Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int n) { return static_cast<int>((*engine)() % static_cast<uint32_t>(n)); };
}

int NeverCalled(int) {
  ADD_FAILURE() << "the random generator was used";
  return 0;
}

// G random games of k ascending positions from 1..n, the power positions 1..p first.
Bytes RandomGames(std::mt19937& random, int k, int p, int n, int games) {
  Bytes all;
  std::vector<int> ordinary(static_cast<size_t>(n - p));
  std::iota(ordinary.begin(), ordinary.end(), p + 1);
  for (int g = 0; g < games; ++g) {
    std::shuffle(ordinary.begin(), ordinary.end(), random);
    std::vector<int> game(ordinary.begin(), ordinary.begin() + (k - p));
    std::sort(game.begin(), game.end());
    for (int i = 1; i <= p; ++i) all.push_back(static_cast<uint8_t>(i));
    for (int position : game) all.push_back(static_cast<uint8_t>(position));
  }
  return all;
}

// A number list of n numbers drawn from 1..pool (pool >= n), without repeats.
Bytes RandomNumbers(std::mt19937& random, int n, int pool) {
  std::vector<int> numbers(static_cast<size_t>(pool));
  std::iota(numbers.begin(), numbers.end(), 1);
  std::shuffle(numbers.begin(), numbers.end(), random);
  Bytes list = {static_cast<uint8_t>(n)};
  for (int i = 0; i < n; ++i) list.push_back(static_cast<uint8_t>(numbers[static_cast<size_t>(i)]));
  return list;
}

// Score, spread, lowest and highest of an order worked out ticket by ticket.
play::OrderFound Scored(const play::OrderSearch& search, const Bytes& order) {
  play::OrderFound found;
  found.order = order;
  found.lowest = 1 << 30;
  const size_t k = static_cast<size_t>(search.pick);
  for (size_t at = 0; at < search.games.size(); at += k) {
    int sum = search.power_sum;
    for (size_t j = 0; j < k; ++j) sum += order[search.games[at + j] - 1u];
    found.score += 8 * std::abs(sum - search.centre);
    found.lowest = std::min(found.lowest, sum);
    found.highest = std::max(found.highest, sum);
  }
  found.spread = found.highest - found.lowest;
  return found;
}

TEST(Optimiser, TouchedTicketsScoreAsTheFullExpansionOnRandomWheels) {
  std::mt19937 random(4711);
  for (int round = 0; round < 60; ++round) {
    const int k = 3 + round % 6;
    const int power = round % 3;  // none, one or two power numbers
    const int n = k + 1 + static_cast<int>(random() % 14);
    const int games = 1 + static_cast<int>(random() % 40);
    Bytes wheel = RandomGames(random, k, power, n, games);
    Bytes numbers = RandomNumbers(random, n, 49 + static_cast<int>(random() % 51));
    if (round % 4 == 3) {
      // Repeated numbers and empty slots score like any other.
      for (size_t i = 1; i < numbers.size(); ++i) {
        numbers[i] = random() % 5 == 0 ? 255 : static_cast<uint8_t>(random() % 6);
      }
    }
    wheellib::StripPowerPositions(wheel, games, k, power);

    play::OrderSearch search;
    search.pick = k - power;
    search.games = std::span<const uint8_t>(wheel).first(static_cast<size_t>(games * search.pick));
    search.order = std::span<const uint8_t>(numbers).subspan(static_cast<size_t>(power) + 1);
    search.power_sum = std::accumulate(numbers.begin() + 1, numbers.begin() + 1 + power, 0);
    search.centre = play::SumCentre(k, static_cast<int>(random() % 100));
    for (auto mode : {play::OptimiseMode::kBestAverage, play::OptimiseMode::kBestSpread}) {
      search.mode = mode;
      const uint32_t seed = static_cast<uint32_t>(random());
      Bytes tickets(search.games.size());
      const play::OrderFound fast = play::SearchBestOrder(search, Seeded(seed));
      const play::OrderFound full = play::SearchBestOrderByExpansion(search, Seeded(seed), tickets);
      ASSERT_EQ(fast, full) << "round " << round << " mode " << static_cast<int>(mode);

      // The figures belong to the order given back, which holds the same numbers.
      play::OrderFound check = Scored(search, fast.order);
      check.trials = fast.trials;
      EXPECT_EQ(fast, check) << round;
      EXPECT_EQ(std::multiset<uint8_t>(fast.order.begin(), fast.order.end()),
                std::multiset<uint8_t>(search.order.begin(), search.order.end()));
      // Never worse than the starting order by the measure the mode puts first.
      const play::OrderFound start =
          Scored(search, Bytes(search.order.begin(), search.order.end()));
      if (mode == play::OptimiseMode::kBestAverage) {
        EXPECT_LE(fast.score, start.score) << round;
      } else {
        EXPECT_LE(fast.spread, start.spread) << round;
      }
    }
  }
}

TEST(Optimiser, TrialsOfTheSchedule) {
  const struct {
    int numbers;
    int64_t trials;
  } cases[] = {{0, 0}, {1, 0}, {2, 3}, {3, 8}, {10, 95}, {49, 2377}, {100, 9950}};
  for (const auto& c : cases) EXPECT_EQ(play::TrialCount(c.numbers), c.trials) << c.numbers;

  // A 10-number wheel that every order plays alike: 95 trials, none better than the start.
  const Bytes games = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const Bytes start = {40, 5, 12, 19, 23, 31, 41, 44, 47, 49};
  play::OrderSearch search{games, 10, start, 0, 150, play::OptimiseMode::kBestSpread};
  Bytes tickets(games.size());
  for (const play::OrderFound& found :
       {play::SearchBestOrder(search, Seeded(1)),
        play::SearchBestOrderByExpansion(search, Seeded(1), tickets)}) {
    EXPECT_EQ(found.trials, 95);
    EXPECT_EQ(found.order, start);
    EXPECT_EQ(found.score, 8 * (311 - 150));
    EXPECT_EQ(found.spread, 0);
  }
}

TEST(Optimiser, TheBestOrderBringsEveryTicketToTheCentre) {
  // Games (1 2) and (3 4) over 1, 2, 3, 4 around 5: the pairs 1+4 and 2+3 put both on it.
  const Bytes games = {1, 2, 3, 4};
  const Bytes start = {1, 2, 3, 4};
  for (auto mode : {play::OptimiseMode::kBestAverage, play::OptimiseMode::kBestSpread}) {
    const play::OrderSearch search{games, 2, start, 0, 5, mode};
    const play::OrderFound found = play::SearchBestOrder(search, Seeded(7));
    EXPECT_EQ(found.trials, 14);
    EXPECT_EQ(found.score, 0);
    EXPECT_EQ(found.spread, 0);
    EXPECT_EQ(found.lowest, 5);
    EXPECT_EQ(found.highest, 5);
  }
}

TEST(Optimiser, PowerNumbersStayAndTheGamesComeBackSorted) {
  std::mt19937 random(99);
  const int k = 6;
  const int n = 20;
  const int count = 30;
  for (int power : {1, 2}) {
    for (auto mode : {play::OptimiseMode::kBestAverage, play::OptimiseMode::kBestSpread}) {
      Bytes games = RandomGames(random, k, power, n, count);
      Bytes numbers = RandomNumbers(random, n, 49);
      const Bytes numbers_before = numbers;
      std::multiset<Bytes> games_before;
      for (size_t at = 0; at < games.size(); at += k)
        games_before.insert(Bytes(&games[at], &games[at] + k));

      const play::WheelToOptimise wheel{games, k, power, n, numbers};
      ASSERT_TRUE(play::OptimiseWheel(wheel, 49, mode, Seeded(3)));
      // The power positions keep their numbers; the others are the same numbers rearranged.
      EXPECT_TRUE(std::equal(numbers.begin(), numbers.begin() + 1 + power, numbers_before.begin()));
      EXPECT_EQ(std::multiset<uint8_t>(numbers.begin() + 1, numbers.end()),
                std::multiset<uint8_t>(numbers_before.begin() + 1, numbers_before.end()));
      // The same games, in ascending order, each with its power positions in front.
      std::multiset<Bytes> games_after;
      for (size_t at = 0; at < games.size(); at += k) {
        games_after.insert(Bytes(&games[at], &games[at] + k));
        if (at > 0) {
          EXPECT_LE(Bytes(&games[at - k], &games[at]), Bytes(&games[at], &games[at] + k));
        }
      }
      EXPECT_EQ(games_after, games_before);
    }
  }
}

TEST(Optimiser, NothingToRearrangeLeavesEverythingAlone) {
  const struct {
    int pick;
    int power;
    int numbers_used;
    Bytes games;
  } cases[] = {
      {3, 2, 3, {1, 2, 3}},           // one ordinary position
      {3, 3, 3, {1, 2, 3}},           // none
      {3, 0, 4, {1, 2, 5, 2, 3, 4}},  // a position beyond the wheel's numbers
      {3, 1, 4, {2, 3, 4, 1, 2, 3}},  // a game without its power position
  };
  for (const auto& c : cases) {
    Bytes games = c.games;
    Bytes numbers = {static_cast<uint8_t>(c.numbers_used), 9, 4, 7, 1, 0};
    const Bytes games_before = games;
    const Bytes numbers_before = numbers;
    const play::WheelToOptimise wheel{games, c.pick, c.power, c.numbers_used, numbers};
    EXPECT_FALSE(play::OptimiseWheel(wheel, 49, play::OptimiseMode::kBestSpread, NeverCalled));
    EXPECT_EQ(games, games_before);
    EXPECT_EQ(numbers, numbers_before);
  }
  const Bytes one = {7};
  const play::OrderFound found = play::SearchBestOrder(
      {Bytes{1, 1, 1}, 1, one, 0, 10, play::OptimiseMode::kBestAverage}, NeverCalled);
  EXPECT_EQ(found.trials, 0);
  EXPECT_EQ(found.order, one);
}

}  // namespace
