#include "wheels/core/coverage.h"

#include <algorithm>

#include "wheellib/combinations.h"
#include "wheels/core/subset_marks.h"

namespace wheels {

namespace {

struct Walk {
  int n = 0;                       // stored positions N'
  int top = 0;                     // deepest drawn set: k'
  std::vector<SubsetMarks> marks;  // [j]: the j-subsets the games hold, j = 1..k'
  SubsetRanks colex{0, 0};
  // ranks[j]: the colex ranks of the held j-subsets of the drawn set, j < k'; ranks[0] holds
  // the empty set. Each level's new ranks go at the end and are cut off again on the way back.
  std::vector<std::vector<uint64_t>> ranks;
  // histogram[d][b]: the drawn sets of d stored positions whose best hit is b.
  std::vector<std::vector<uint64_t>> histogram;

  // The best hit of the drawn set with `x` added, whose set before had `best`. With `keep` the
  // held subsets that hold x join `ranks`; without, the search stops at the first better hit.
  int Extend(int x, int depth, int best, bool keep) {
    int found = best;
    for (int j = std::min(depth + 1, top); j >= 1; --j) {
      if (!keep && j <= found) break;
      const uint64_t add = colex.Term(x, j);
      const std::vector<uint64_t>& lower = ranks[j - 1];
      const size_t count = lower.size();  // ranks[j - 1] grows only after this j
      for (size_t i = 0; i < count; ++i) {
        const uint64_t rank = lower[i] + add;
        if (!marks[j].Has(rank)) continue;
        found = std::max(found, j);
        if (!keep) break;
        if (j < top) ranks[j].push_back(rank);
      }
    }
    return found;
  }

  void Visit(int next, int depth, int best) {
    const bool deeper = depth + 1 < top;
    size_t sizes[kMaxPickSize];
    for (int x = next; x < n; ++x) {
      if (deeper) {
        for (int j = 1; j < top; ++j) sizes[j] = ranks[j].size();
      }
      const int hit = Extend(x, depth, best, deeper);
      ++histogram[depth + 1][hit];
      if (!deeper) continue;
      Visit(x + 1, depth + 1, hit);
      for (int j = 1; j < top; ++j) ranks[j].resize(sizes[j]);
    }
  }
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

  uint64_t walk_bound = 0;
  for (int d = 1; d <= top; ++d)
    walk_bound = std::min(walk_bound + Binomial(n, d), kMaxCoverageWalk + 1);
  if (walk_bound > kMaxCoverageWalk) {
    coverage.too_large = true;
    return coverage;
  }

  Walk walk;
  walk.n = n;
  walk.top = top;
  walk.colex = SubsetRanks(n, top);
  walk.marks.resize(top + 1);
  for (int j = 1; j <= top; ++j) walk.marks[j] = MarkGameSubsets(wheel, j, walk.colex);
  walk.ranks.resize(top);
  walk.ranks[0].push_back(0);
  walk.histogram.assign(top + 1, std::vector<uint64_t>(top + 1, 0));
  walk.histogram[0][0] = 1;  // the power numbers alone
  walk.Visit(0, 0, 0);

  for (int right = p; right <= k; ++right) {
    const std::vector<uint64_t>& hits = walk.histogram[right - p];
    coverage.draws[right] = Binomial(n, right - p);
    for (int win = 0; win <= right; ++win) {
      for (int b = std::max(win - p, 0); b <= top; ++b) coverage.winning[right][win] += hits[b];
    }
  }
  return coverage;
}

}  // namespace wheels
