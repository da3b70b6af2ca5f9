/*
 * Counts, for every number M right, how many draws win W or more. It marks the games' j-subsets
 * for each j up to the stored pick size and walks every set of drawn stored positions once,
 * recording each set's best hit in a histogram. It then folds the histogram into cumulative win
 * counts, adding the power numbers to every hit.
 */
#include "wheels/core/coverage.h"

#include <algorithm>

#include "wheellib/combinations.h"
#include "wheels/core/held_subset_walk.h"
#include "wheels/core/subset_marks.h"

namespace wheels {

namespace {

// How many drawn sets of each size have each best hit (the most of their points one game
// holds): histogram[d][b] for the sets of d stored positions.
struct HitCount {
  static constexpr bool kPassesWhole = true;
  static constexpr bool kWantsHit = true;

  int n = 0;
  int top = 0;
  std::vector<std::vector<uint64_t>> histogram;

  // Any stored position may extend a set, and the walk descends until sets reach top positions.
  int LastPoint(int) const { return n - 1; }
  bool Deeper(int size) const { return size < top; }
  void Visit(int size, int, int hit) { ++histogram[size][hit]; }
};

}  // namespace

Coverage MeasureCoverage(const Wheel& wheel) {
  Coverage coverage;
  const int k = wheel.pick_size;
  const int p = wheel.power_numbers;
  const int n = wheel.StoredNumbersUsed();
  const int top = wheel.StoredPickSize();
  coverage.pick_size = k;
  coverage.power_numbers = p;
  coverage.draws.assign(k + 1, 0);
  coverage.winning.assign(k + 1, std::vector<uint64_t>(k + 1, 0));

  if (!WalkWithin(n, top, kMaxCoverageWalk)) {
    coverage.too_large = true;
    return coverage;
  }

  const SubsetRanks colex(n, top);
  // Tables exist for j = 1..top; index 0 stays empty and its held pointer null.
  std::vector<SubsetMarks> marks(static_cast<size_t>(top) + 1);
  std::vector<const SubsetMarks*> held(static_cast<size_t>(top) + 1, nullptr);
  for (int j = 1; j <= top; ++j) {
    marks[j] = MarkGameSubsets(wheel, j, colex);
    held[j] = &marks[j];
  }
  HeldSubsetWalk walk(colex, std::move(held));
  HitCount count{n, top,
                 std::vector<std::vector<uint64_t>>(top + 1, std::vector<uint64_t>(top + 1, 0))};
  count.histogram[0][0] = 1;  // the power numbers alone
  walk.Walk(count);

  for (int right = p; right <= k; ++right) {
    const std::vector<uint64_t>& hits = count.histogram[right - p];
    // Only right - p stored positions are drawn, since the power numbers always are.
    coverage.draws[right] = wheellib::Binomial(n, right - p);
    for (int win = 0; win <= right; ++win) {
      // A draw holds its p power numbers in every game, so it wins W when its stored best hit b is
      // at least W - p; e.g. p = 1, W = 4 sums the sets of M - 1 stored positions with b >= 3.
      for (int b = std::max(win - p, 0); b <= top; ++b) coverage.winning[right][win] += hits[b];
    }
  }
  return coverage;
}

}  // namespace wheels
