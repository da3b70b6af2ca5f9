/*
 * Finds a wheel's prize counts and tests its guarantee by walking every set of drawn stored
 * positions, up to the deepest size either one needs. As Walk adds and removes positions, it keeps
 * each game's hit count, a histogram of those counts and the number of winning games. For every
 * set, Evaluate folds these into running minima and maxima and keeps the first draw that no game
 * wins. AnalyzeWheel builds the per-position game lists, runs the walk and copies out the
 * extremes.
 */
#include "wheels/core/prize_analysis.h"

#include <algorithm>
#include <limits>

#include "wheellib/combinations.h"

namespace wheels {

namespace {

// The start of every minimum, so the first count seen replaces it; an entry that no set reaches
// ends as 0.
constexpr uint32_t kUnseen = std::numeric_limits<uint32_t>::max();

// The drawn set grows one stored position at a time in ascending order (a depth-first walk
// over all subsets up to the deepest size needed); each game's hit count and the histogram of
// hit counts follow incrementally, touching only the games that hold the position added.
struct Walk {
  int stored_numbers = 0;   // N'
  int stored_pick = 0;      // k'
  int power = 0;            // P
  int pick = 0;             // k
  int guarantee_depth = 0;  // m - P drawn stored positions
  int win_needed = 0;       // w - P stored hits make a win
  int max_depth = 0;

  std::vector<std::vector<uint16_t>> games_with;  // per stored position (0-based)
  std::vector<uint8_t> hits;                      // per game
  std::vector<uint32_t> histogram;                // games per hit count 0..k'
  uint32_t winning_games = 0;                     // games with at least win_needed hits
  std::vector<int> drawn;                         // the stored positions of the current set

  std::function<bool()> should_stop;
  uint32_t visits = 0;

  std::array<uint32_t, kPrizeEntries> low{};
  std::array<uint32_t, kPrizeEntries> high{};
  WheelAnalysis result;

  // A game becomes a winner when its hits reach win_needed exactly, so it is counted once however
  // far past that it goes.
  void Add(int position) {
    for (uint16_t g : games_with[position]) {
      --histogram[hits[g]];
      ++histogram[++hits[g]];
      if (hits[g] == win_needed) ++winning_games;
    }
    drawn.push_back(position);
  }
  // The test comes before the decrement because a game stops winning only when it drops below
  // win_needed.
  void Remove(int position) {
    for (uint16_t g : games_with[position]) {
      if (hits[g] == win_needed) --winning_games;
      --histogram[hits[g]];
      ++histogram[--hits[g]];
    }
    drawn.pop_back();
  }
  // h includes the power positions, which every game holds; a stored count outside 0..k' gives 0.
  uint32_t GamesWithHits(int h) const {
    const int stored_hits = h - power;
    return stored_hits >= 0 && stored_hits <= stored_pick ? histogram[stored_hits] : 0;
  }

  void Evaluate(int depth) {
    if (depth == guarantee_depth && winning_games == 0 && result.guarantee_holds) {
      result.guarantee_holds = false;
      for (int p = 1; p <= power; ++p) result.counterexample.push_back(p);
      // d is 0-based among the stored positions that follow the P power positions, so d = 0 is
      // position P + 1.
      for (int d : drawn) result.counterexample.push_back(d + 1 + power);
    }
    const int correct = depth + power;
    const int row = pick - correct;
    // E.g. pick 6, P 0, depth 5: correct is 5 and row is 1, and columns 0..2 put the games with 5,
    // 4 and 3 hits into entries 4, 5 and 6.
    if (row < 0 || row > 3) return;
    for (int column = 0; column <= 3 - row; ++column) {
      const int entry = MinimumEntry(row, column);
      const uint32_t count = GamesWithHits(correct - column);
      low[entry] = std::min(low[entry], count);
      high[kMaximumStart + entry] = std::max(high[kMaximumStart + entry], count);
    }
    if (row == 0 && histogram[stored_pick] == 0) {
      for (int i = 0; i < 3; ++i) {
        const int entry = kWithoutJackpotStart + i;
        high[entry] = std::max(high[entry], GamesWithHits(pick - 1 - i));
      }
    }
  }

  static constexpr uint32_t kVisitsPerPoll = 1 << 12;

  void Visit(int depth, int next) {
    if (result.stopped) return;
    if (should_stop && ++visits % kVisitsPerPoll == 0 && should_stop()) {
      result.stopped = true;
      return;
    }
    Evaluate(depth);
    if (depth == max_depth) return;
    for (int position = next; position < stored_numbers; ++position) {
      Add(position);
      Visit(depth + 1, position + 1);
      Remove(position);
    }
  }
};

int MaxDepth(const Wheel& wheel) {
  return std::max(wheel.StoredPickSize(), wheel.right_size - wheel.power_numbers);
}

}  // namespace

uint64_t AnalysisWork(const Wheel& wheel) { return AnalysisWork(wheel, wheel.GameCount()); }

double EstimatedAnalysisSeconds(const Wheel& wheel, int games) {
  return static_cast<double>(AnalysisWork(wheel, games)) / kAnalysisWorkPerSecond;
}

uint64_t AnalysisWork(const Wheel& wheel, int games) {
  const int n = wheel.StoredNumbersUsed();
  uint64_t sets = 0;
  for (int d = 0; d <= MaxDepth(wheel); ++d) {
    sets = std::min<uint64_t>(sets + wheellib::Binomial(n, d),
                              std::numeric_limits<uint64_t>::max() / 2);
  }
  // Add and Remove each touch about games * k' / n games. E.g. 20 games, k' = 6, n = 10: 2 +
  // 2*20*6/10 = 26 per set.
  const uint64_t per_set =
      2 + 2 * static_cast<uint64_t>(std::max(games, 0)) * wheel.StoredPickSize() / std::max(n, 1);
  return sets > std::numeric_limits<uint64_t>::max() / per_set
             ? std::numeric_limits<uint64_t>::max()
             : sets * per_set;
}

WheelAnalysis AnalyzeWheel(const Wheel& wheel, const std::function<bool()>& should_stop) {
  Walk walk;
  walk.should_stop = should_stop;
  walk.stored_numbers = wheel.StoredNumbersUsed();
  walk.stored_pick = wheel.StoredPickSize();
  walk.power = wheel.power_numbers;
  walk.pick = wheel.pick_size;
  walk.guarantee_depth = wheel.right_size - wheel.power_numbers;
  walk.win_needed = wheel.win_size - wheel.power_numbers;
  walk.max_depth = MaxDepth(wheel);

  const int games = wheel.GameCount();
  walk.games_with.resize(walk.stored_numbers);
  for (int g = 0; g < games; ++g) {
    for (int i = wheel.power_numbers; i < wheel.pick_size; ++i) {
      const int position = wheel.positions[static_cast<size_t>(g) * wheel.pick_size + i];
      walk.games_with[position - 1 - wheel.power_numbers].push_back(static_cast<uint16_t>(g));
    }
  }
  walk.hits.assign(games, 0);
  walk.histogram.assign(walk.stored_pick + 1, 0);
  walk.histogram[0] = games;
  // When w <= P every game wins from the start; hits then always exceed win_needed, so Add never
  // counts a game twice.
  walk.winning_games = walk.win_needed <= 0 ? games : 0;
  walk.low.fill(kUnseen);

  walk.Visit(0, 0);
  // A stopped walk saw only some of the sets, so the guarantee is reported as not holding and no
  // counterexample is kept.
  if (walk.result.stopped) {
    walk.result.guarantee_holds = false;
    walk.result.counterexample.clear();
    return walk.result;
  }

  for (int e = 0; e < kPrizeEntries; ++e) {
    const uint32_t value =
        e < kWithoutJackpotStart ? (walk.low[e] == kUnseen ? 0 : walk.low[e]) : walk.high[e];
    walk.result.counts[e] = static_cast<uint16_t>(value);
  }
  return walk.result;
}

}  // namespace wheels
