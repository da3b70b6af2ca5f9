/*
 * Runs the schedule of swaps described in the header and applies it to a played wheel. RunSearch
 * drives a working order through the trials, asks an evaluator to score each one, and keeps the
 * best by Better. IncrementalSums caches every ticket sum and a histogram of sums, and moves only
 * the games a swap touches; ExpandedSums re-expands every ticket on each trial and serves as the
 * reference. The two search entry points check the games and search a copy of the starting order.
 * OptimiseWheel checks the wheel, strips its power positions, searches the ordinary positions and
 * writes the best order back into the player's number list.
 */
#include "play/optimiser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "play/sum_chart.h"
#include "tickets/tickets.h"
#include "ui/record_sort.h"
#include "wheellib/codec.h"

namespace play {

namespace {

// Sentinels for the best so far: a first trial whose score is below kNoScore (best average) or
// whose spread is below kNoSpread (best spread) replaces them.
constexpr int64_t kNoScore = std::numeric_limits<int32_t>::max();
constexpr int kNoSpread = 32767;
constexpr int kScoreWeight = 8;
// The largest number a position can hold, so pick x 255 + power_sum bounds every ticket sum that
// the histogram must index.
constexpr int kLargestByte = 255;
// Two 64-bit mask words per game cover positions 1..128.
constexpr int kMaskedPositions = 128;

struct TrialScore {
  int64_t score = 0;
  int spread = 0;
  int lowest = 0;
  int highest = 0;
};

// When score and spread both tie, a higher lowest sum or a lower highest sum wins on its own.
// Otherwise the mode picks the key: in best spread, spreads 10 and 12 favour 10 whatever the
// scores, and with equal spreads a score of 40 beats 48.
bool Better(const TrialScore& trial, const OrderFound& best, OptimiseMode mode) {
  if (trial.score == best.score && trial.spread == best.spread) {
    return trial.lowest > best.lowest || trial.highest < best.highest;
  }
  if (mode == OptimiseMode::kBestAverage) {
    return trial.score < best.score || (trial.score == best.score && trial.spread < best.spread);
  }
  return trial.spread < best.spread || (trial.spread == best.spread && trial.score < best.score);
}

int Distance(int sum, int centre) { return kScoreWeight * std::abs(sum - centre); }

// A pick of 0 or less gives 0 games instead of a division by zero.
size_t GameCount(const OrderSearch& search) {
  return search.pick > 0 ? search.games.size() / static_cast<size_t>(search.pick) : 0;
}

// Every game must be `pick` strictly ascending positions from 1..nn.
void CheckGames(const OrderSearch& search) {
  // Positions are bounded by the order size, so every later order[position - 1] and every mask bit
  // stays in range.
  const int numbers = static_cast<int>(search.order.size());
  if (search.pick < 1 || search.games.size() % static_cast<size_t>(search.pick) != 0) {
    throw std::invalid_argument("optimiser: the games are not whole games of the pick size");
  }
  const size_t k = static_cast<size_t>(search.pick);
  for (size_t at = 0; at < search.games.size(); at += k) {
    int previous = 0;
    for (size_t j = 0; j < k; ++j) {
      const int position = search.games[at + j];
      if (position <= previous || position > numbers) {
        throw std::invalid_argument("optimiser: a game is not ascending positions of the order");
      }
      previous = position;
    }
  }
}

// The schedule of trials, shared by both ways of scoring them. The evaluator is told the
// whole order after a load (the start and the shuffle) and the two places of every swap.
template <class Evaluator>
OrderFound RunSearch(std::span<uint8_t> order, OptimiseMode mode, const RandomBelow& random,
                     Evaluator& evaluator) {
  const int nn = static_cast<int>(order.size());
  OrderFound best;
  best.order.assign(order.begin(), order.end());
  // With fewer than two numbers the result is the start, scored 0 with no trials; otherwise the
  // sentinels below make the first trial the one to beat.
  if (nn < 2) return best;
  best.score = kNoScore;
  best.spread = kNoSpread;
  best.lowest = kNoSpread;
  best.highest = 0;

  int phase = 1;
  int i = 1;
  int j = nn + 1;
  bool shuffled = false;
  // Load must come before the first Score so the evaluator's cached sums match `order`.
  evaluator.Load(order);
  while (true) {
    const TrialScore trial = evaluator.Score();
    ++best.trials;
    if (Better(trial, best, mode)) {
      best.score = trial.score;
      best.spread = trial.spread;
      best.lowest = trial.lowest;
      best.highest = trial.highest;
      std::copy(order.begin(), order.end(), best.order.begin());
    }
    // The first trial is the unshuffled start. The shuffle moves many places at once, which
    // Swapped cannot report, so the evaluator is reloaded; the shuffled order itself is only
    // scored after the first swap.
    if (!shuffled) {
      for (int s = 0; s < nn; ++s)
        std::swap(order[static_cast<size_t>(s)], order[static_cast<size_t>(random(nn))]);
      evaluator.Load(order);
      shuffled = true;
    }
    // Phase 1 moves i up and j down from the ends, so for nn = 4 it makes only the swap (2, 4).
    // When i meets j it hands over to phase 2 in the same pass, so no swap is lost.
    if (phase == 1) {
      ++i;
      --j;
      if (i >= j) {
        i = 1;
        j = 1;
        phase = 2;
      }
    }
    // Phase 2 steps j through 1..nn row by row, skips j == i, and stops before swapping at (nn,
    // nn). For nn = 4 that is 12 swaps, which with the start and the one phase 1 swap gives
    // TrialCount(4) = 14.
    if (phase == 2) {
      ++j;
      if (j > nn) {
        j = 1;
        ++i;
      }
      if (i == nn && j == i) break;
      if (j == i) ++j;
    }
    // The swap stays applied, so the next trial builds on it and the evaluator hears only of the
    // two places.
    std::swap(order[static_cast<size_t>(i - 1)], order[static_cast<size_t>(j - 1)]);
    evaluator.Swapped(order, i, j);
  }
  return best;
}

// Scores a trial by expanding every ticket, as the wheel screen expands them.
class ExpandedSums {
 public:
  ExpandedSums(const OrderSearch& search, std::span<const uint8_t> number_list,
               std::span<uint8_t> tickets)
      : search_(search), number_list_(number_list), tickets_(tickets) {}

  // No state is cached: Score rebuilds every sum from number_list_, which already reflects each
  // swap.
  void Load(std::span<const uint8_t>) {}
  void Swapped(std::span<const uint8_t>, int, int) {}

  TrialScore Score() {
    // The tickets are read back in groups of pick bytes, one group per game, and each group's
    // total plus the power sum is that ticket's sum.
    tickets::ExpandGames(search_.games, search_.pick, number_list_, tickets_);
    const size_t k = static_cast<size_t>(search_.pick);
    TrialScore trial;
    trial.lowest = std::numeric_limits<int>::max();
    trial.highest = std::numeric_limits<int>::min();
    for (size_t at = 0; at < search_.games.size(); at += k) {
      int sum = search_.power_sum;
      for (size_t p = 0; p < k; ++p) sum += tickets_[at + p];
      trial.lowest = std::min(trial.lowest, sum);
      trial.highest = std::max(trial.highest, sum);
      trial.score += Distance(sum, search_.centre);
    }
    // With no games, lowest and highest become 0 instead of the int limits, so the spread is 0.
    if (search_.games.empty()) trial.lowest = trial.highest = 0;
    trial.spread = trial.highest - trial.lowest;
    return trial;
  }

 private:
  const OrderSearch& search_;
  std::span<const uint8_t> number_list_;  // the order the schedule changes, behind a count
  std::span<uint8_t> tickets_;
};

// Keeps every ticket's sum, the tickets per sum and the score, and moves only the sums of the
// games a swap touches.
class IncrementalSums {
 public:
  // first_game_ gets nn + 2 slots so that position nn has an end index, and tickets_per_sum_ has a
  // slot for every sum from 0 to pick x 255 + power_sum.
  explicit IncrementalSums(const OrderSearch& search)
      : search_(search),
        games_(GameCount(search)),
        first_game_(search.order.size() + 2, 0),
        masks_(games_),
        sums_(games_, 0),
        tickets_per_sum_(static_cast<size_t>(search.pick * kLargestByte + search.power_sum + 1),
                         0) {
    const size_t k = static_cast<size_t>(search.pick);
    // Games by position: the games that hold position p are game_list_[first_game_[p] ..
    // first_game_[p + 1] - 1], in game order.
    for (uint8_t position : search.games) ++first_game_[position + 1u];
    // Each position's count sits one slot to the right, so the running total turns the counts into
    // start indices. Games {1, 2} and {2, 3} give first_game_ 0, 0, 1, 3, 4, and position 2's
    // games are game_list_[1..2] = 0, 1.
    for (size_t p = 1; p < first_game_.size(); ++p) first_game_[p] += first_game_[p - 1];
    game_list_.resize(search.games.size());
    std::vector<size_t> next(first_game_.begin(), first_game_.end() - 1);
    for (size_t g = 0; g < games_; ++g) {
      for (size_t j = 0; j < k; ++j) {
        const unsigned position = search.games[g * k + j];
        game_list_[next[position]++] = static_cast<uint32_t>(g);
        // MoveGamesOf reads this mask to skip the games that hold both swapped positions.
        masks_[g][(position - 1) / 64] |= uint64_t{1} << ((position - 1) % 64);
      }
    }
  }

  // A full recount, made at the start and again after the shuffle.
  void Load(std::span<const uint8_t> order) {
    const size_t k = static_cast<size_t>(search_.pick);
    std::fill(tickets_per_sum_.begin(), tickets_per_sum_.end(), 0);
    score_ = 0;
    lowest_ = std::numeric_limits<int>::max();
    highest_ = std::numeric_limits<int>::min();
    for (size_t g = 0; g < games_; ++g) {
      int sum = search_.power_sum;
      for (size_t j = 0; j < k; ++j) sum += order[search_.games[g * k + j] - 1u];
      sums_[g] = sum;
      ++tickets_per_sum_[static_cast<size_t>(sum)];
      score_ += Distance(sum, search_.centre);
      lowest_ = std::min(lowest_, sum);
      highest_ = std::max(highest_, sum);
    }
    if (games_ == 0) lowest_ = highest_ = 0;
  }

  // Positions i and j (1-based) have just exchanged their numbers.
  void Swapped(std::span<const uint8_t> order, int i, int j) {
    // `order` already holds the swapped numbers. If position 2 held 10 and position 5 held 4, the
    // change is 4 - 10 = -6: games with 2 but not 5 lose 6, and games with 5 but not 2 gain 6.
    const int change = order[static_cast<size_t>(i - 1)] - order[static_cast<size_t>(j - 1)];
    if (change == 0 || games_ == 0) return;
    // The moves only widen lowest_ and highest_, but an extreme sum can lose all its tickets. The
    // two loops then walk inward to the nearest sum that still has tickets, which exists because
    // there is at least one game.
    MoveGamesOf(i, j, change);
    MoveGamesOf(j, i, -change);
    while (tickets_per_sum_[static_cast<size_t>(lowest_)] == 0) ++lowest_;
    while (tickets_per_sum_[static_cast<size_t>(highest_)] == 0) --highest_;
  }

  TrialScore Score() const { return {score_, highest_ - lowest_, lowest_, highest_}; }

 private:
  // Adds `change` to the sum of every game that holds `position` but not `other`.
  void MoveGamesOf(int position, int other, int change) {
    // A game holding both positions keeps its sum, since the two numbers only traded places inside
    // it.
    const size_t word = static_cast<size_t>(other - 1) / 64;
    const uint64_t bit = uint64_t{1} << ((other - 1) % 64);
    const size_t end = first_game_[static_cast<size_t>(position) + 1];
    for (size_t at = first_game_[static_cast<size_t>(position)]; at < end; ++at) {
      const uint32_t g = game_list_[at];
      if (masks_[g][word] & bit) continue;
      const int before = sums_[g];
      const int after = before + change;
      sums_[g] = after;
      --tickets_per_sum_[static_cast<size_t>(before)];
      ++tickets_per_sum_[static_cast<size_t>(after)];
      // Only this game's change in distance is added, so score_ stays equal to a full recount.
      score_ += Distance(after, search_.centre) - Distance(before, search_.centre);
      lowest_ = std::min(lowest_, after);
      highest_ = std::max(highest_, after);
    }
  }

  const OrderSearch& search_;
  size_t games_;
  // first_game_ and game_list_ list the games of each position. sums_ holds each game's sum and
  // tickets_per_sum_ counts the games at each sum, so the extremes can be found again after
  // tickets leave them.
  std::vector<size_t> first_game_;
  std::vector<uint32_t> game_list_;
  std::vector<std::array<uint64_t, 2>> masks_;
  std::vector<int> sums_;
  std::vector<int> tickets_per_sum_;
  int64_t score_ = 0;
  int lowest_ = 0;
  int highest_ = 0;
};

}  // namespace

// Four numbers give 1 + 3 div 2 + 4 x 3 = 14 trials, the same as the schedule in RunSearch.
int64_t TrialCount(int numbers) {
  if (numbers < 2) return 0;
  const int64_t nn = numbers;
  return 1 + (nn - 1) / 2 + nn * (nn - 1);
}

OrderFound SearchBestOrder(const OrderSearch& search, const RandomBelow& random) {
  // The search swaps this copy, so search.order is left as given.
  std::vector<uint8_t> order(search.order.begin(), search.order.end());
  if (order.size() < 2) {
    OrderFound unchanged;
    unchanged.order = order;
    return unchanged;
  }
  CheckGames(search);
  // This check comes after CheckGames has bounded every position by the order size, so at most 128
  // positions keep every bit inside the two mask words.
  if (order.size() > kMaskedPositions) {
    throw std::invalid_argument("optimiser: more positions than a wheel has");
  }
  IncrementalSums sums(search);
  return RunSearch(std::span<uint8_t>(order), search.mode, random, sums);
}

OrderFound SearchBestOrderByExpansion(const OrderSearch& search, const RandomBelow& random,
                                      std::span<uint8_t> tickets) {
  // The count byte and the order share one buffer, and `order` views bytes 1 onward, so
  // RunSearch's swaps change the list that ExpandedSums expands.
  std::vector<uint8_t> number_list(search.order.size() + 1);
  number_list[0] = static_cast<uint8_t>(search.order.size());
  std::copy(search.order.begin(), search.order.end(), number_list.begin() + 1);
  const std::span<uint8_t> order = std::span<uint8_t>(number_list).subspan(1);
  // With fewer than two numbers RunSearch makes no trial, so neither the games nor the ticket room
  // is checked.
  if (order.size() >= 2) {
    CheckGames(search);
    if (tickets.size() < search.games.size()) {
      throw std::invalid_argument("optimiser: no room for the trial tickets");
    }
  }
  ExpandedSums sums(search, number_list, tickets);
  return RunSearch(order, search.mode, random, sums);
}

namespace {

// Every game holds the power positions 1..P first, then ascending positions up to N, and the
// number list has a number for each of the N positions.
bool WheelFits(const WheelToOptimise& wheel) {
  const int k = wheel.pick_size;
  const int power = wheel.power_numbers;
  // With power >= 0, k > power makes k at least 1, so the modulo cannot divide by zero. The number
  // list needs its count byte plus N entries, so its size must exceed N.
  if (power < 0 || k <= power || wheel.numbers_used < power ||
      wheel.numbers_used > kMaskedPositions ||
      wheel.numbers.size() <= static_cast<size_t>(wheel.numbers_used) ||
      wheel.games.size() % static_cast<size_t>(k) != 0) {
    return false;
  }
  for (size_t at = 0; at < wheel.games.size(); at += static_cast<size_t>(k)) {
    int previous = 0;
    for (int j = 0; j < k; ++j) {
      const int position = wheel.games[at + static_cast<size_t>(j)];
      // With P = 1 and k = 3, a game 1, 4, 7 fits but a game 2, 4, 7 does not.
      if (position <= previous || position > wheel.numbers_used ||
          (j < power && position != j + 1)) {
        return false;
      }
      previous = position;
    }
  }
  return true;
}

}  // namespace

bool OptimiseWheel(const WheelToOptimise& wheel, int pool, OptimiseMode mode,
                   const RandomBelow& random) {
  const int k = wheel.pick_size;
  const int power = wheel.power_numbers;
  const int nn = wheel.numbers_used - power;
  const int kk = k - power;
  // nn is tested first, so WheelFits runs only when there is something to rearrange; both failures
  // return before anything is written.
  if (nn < 2 || !WheelFits(wheel)) return false;
  const int games = static_cast<int>(wheel.games.size() / static_cast<size_t>(k));

  int power_sum = 0;
  // Every game holds positions 1..P, so every ticket includes these P numbers, and their total
  // enters each ticket's sum as power_sum.
  for (int p = 1; p <= power; ++p) power_sum += wheel.numbers[static_cast<size_t>(p)];
  // This span looks into the player's number list, and it is written only after the search,
  // because SearchBestOrder works on a copy.
  const std::span<uint8_t> ordinary =
      wheel.numbers.subspan(static_cast<size_t>(power) + 1, static_cast<size_t>(nn));

  wheellib::StripPowerPositions(wheel.games, games, k, power);
  OrderSearch search;
  // The search reads only the first G x (k - P) bytes of the games as rewritten by
  // StripPowerPositions.
  search.games = wheel.games.first(static_cast<size_t>(games) * static_cast<size_t>(kk));
  search.pick = kk;
  search.order = ordinary;
  search.power_sum = power_sum;
  search.centre = SumCentre(k, pool);
  search.mode = mode;
  const OrderFound best = SearchBestOrder(search, random);
  std::copy(best.order.begin(), best.order.end(), ordinary.begin());
  wheellib::AddPowerPositions(wheel.games, games, k, power);

  // The games are sorted only after AddPowerPositions has put the power positions back in them.
  ui::SortRecords(wheel.games, games, k, 0, static_cast<uint16_t>(k));
  return true;
}

}  // namespace play
