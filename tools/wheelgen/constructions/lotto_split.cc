/*
 * Builds a lotto covering on v numbers by joining smaller coverings of the parts of a split. A
 * pattern wins a draw of m numbers when at least t of them fall in one part, or a and t - a fall
 * in two parts. For each split, every way the drawn numbers can fall into the parts is listed, and
 * an exact search picks the cheapest patterns so that each way is won. The cheapest split, or no
 * split when none is cheaper, is built and joined by CoveringSum.
 */
#include "wheelgen/constructions/lotto_split.h"

#include <algorithm>
#include <numeric>

#include "wheelgen/constructions/covering_sum.h"

namespace wheelgen {

namespace {

// A covering inside part `first` (second < 0), or of the sets with `first_count` points in
// part `first` and win - first_count in part `second`.
struct Pattern {
  int first = 0;
  int second = -1;
  // For a pair, part `first` needs this many drawn numbers and part `second` the other t -
  // first_count.
  int first_count = 0;
  int first_blocks = 0;  // the joined blocks' points in part `first`
  uint64_t size = kNoCovering;
};

struct Split {
  std::vector<int> parts;
  std::vector<Pattern> chosen;
  uint64_t size = kNoCovering;
};

// Every way of putting `right` drawn numbers into parts of these sizes.
void Ways(const std::vector<int>& parts, size_t at, int left, std::vector<int>& way,
          std::vector<std::vector<int>>& ways) {
  if (at == parts.size()) {
    if (left == 0) ways.push_back(way);
    return;
  }
  // For example, parts {3, 5} with 4 left give the ways (0,4), (1,3), (2,2), (3,1).
  for (int c = 0; c <= std::min(left, parts[at]); ++c) {
    way[at] = c;
    Ways(parts, at + 1, left - c, way, ways);
  }
}

bool Wins(const Pattern& p, const std::vector<int>& way, int win) {
  if (p.second < 0) return way[static_cast<size_t>(p.first)] >= win;
  return way[static_cast<size_t>(p.first)] >= p.first_count &&
         way[static_cast<size_t>(p.second)] >= win - p.first_count;
}

// The cheapest set of patterns that wins for every way (depth first, bounded by the best).
void Cover(const std::vector<Pattern>& patterns, const std::vector<std::vector<int>>& ways,
           int win, std::vector<int>& taken, uint64_t cost, std::vector<int>& best,
           uint64_t& best_cost) {
  // Costs only grow along a branch, so a branch no cheaper than the best is cut; a best_cost of
  // kNoCovering also cuts saturated sums.
  if (cost >= best_cost) return;
  // Some pattern must win the first unwon way, so branching only on the patterns that do covers
  // every answer.
  const auto open = std::find_if(ways.begin(), ways.end(), [&](const std::vector<int>& way) {
    return std::none_of(taken.begin(), taken.end(),
                        [&](int p) { return Wins(patterns[static_cast<size_t>(p)], way, win); });
  });
  if (open == ways.end()) {
    best = taken;
    best_cost = cost;
    return;
  }
  for (size_t p = 0; p < patterns.size(); ++p) {
    if (!Wins(patterns[p], *open, win)) continue;
    taken.push_back(static_cast<int>(p));
    Cover(patterns, ways, win, taken, std::min(cost + patterns[p].size, kNoCovering), best,
          best_cost);
    taken.pop_back();
  }
}

// The split keeps size kNoCovering and no patterns when no set of patterns wins every way.
Split PlanSplit(const std::vector<int>& parts, int k, int t, int m, CoveringPlanner& planner) {
  std::vector<Pattern> patterns;
  const int count = static_cast<int>(parts.size());
  for (int i = 0; i < count; ++i) {
    const int ni = parts[static_cast<size_t>(i)];
    // A part of at least t numbers alone: its own covering of t-sets by games of min(k, ni) of its
    // numbers.
    if (ni >= t) patterns.push_back({i, -1, t, std::min(k, ni), planner.Size(ni, std::min(k, ni), t)});
    for (int j = 0; j < count; ++j) {
      const int nj = parts[static_cast<size_t>(j)];
      // For a pair of distinct parts, a of the t are in part i and t - a are in part j.
      for (int a = 1; a < t && j != i; ++a) {
        Pattern p{i, j, a, 0, kNoCovering};
        // b game numbers come from part i: at least a to hold its a-sets, at least k - nj so part
        // j can fill the rest, and at most k - (t - a) so part j's share still holds t - a.
        for (int b = std::max(a, k - nj); b <= std::min(ni, k - (t - a)); ++b) {
          const uint64_t x = planner.Size(ni, b, a);
          const uint64_t y = planner.Size(nj, k - b, t - a);
          // The product of the two coverings' sizes saturates at kNoCovering instead of
          // overflowing.
          const uint64_t size = x >= kNoCovering / std::max<uint64_t>(y, 1) ? kNoCovering : x * y;
          if (size < p.size) {
            p.size = size;
            p.first_blocks = b;
          }
        }
        if (p.size < kNoCovering) patterns.push_back(p);
      }
    }
  }
  std::vector<std::vector<int>> ways;
  std::vector<int> way(parts.size());
  Ways(parts, 0, m, way, ways);
  Split split;
  split.parts = parts;
  std::vector<int> taken;
  std::vector<int> best;
  Cover(patterns, ways, t, taken, 0, best, split.size);
  for (int p : best) split.chosen.push_back(patterns[static_cast<size_t>(p)]);
  return split;
}

std::string PartsText(const std::vector<int>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    // For example, {2, 2, 3} reads 2, 2 and 3.
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + std::to_string(parts[i]);
  }
  return text;
}

}  // namespace

std::optional<Design> SplitLottoDesign(int v, int k, int t, int m, uint64_t most_blocks,
                                       CoveringPlanner& planner) {
  std::vector<std::vector<int>> partitions;
  // Every two-part split, plus one split into near-equal thirds.
  for (int first = 1; first <= v / 2; ++first) partitions.push_back({first, v - first});
  if (v >= 3) partitions.push_back({v / 3, v / 3, v - 2 * (v / 3)});
  Split best;
  best.size = planner.Size(v, k, t);  // no split: a covering of the t-sets
  for (const auto& parts : partitions) {
    Split split = PlanSplit(parts, k, t, m, planner);
    // Only a strictly cheaper split wins, so a tie keeps the unsplit covering or the earlier
    // split.
    if (split.size < best.size) best = std::move(split);
  }
  // The unsplit covering is refused too when it is over the limit.
  if (best.size > most_blocks) return std::nullopt;
  if (best.parts.empty()) return planner.Build(v, k, t);

  std::vector<int> offsets(best.parts.size(), 0);
  // Each part's first number; for example, parts {2, 2, 3} give offsets {0, 2, 4}.
  std::partial_sum(best.parts.begin(), best.parts.end() - 1, offsets.begin() + 1);
  std::vector<Design> coverings;
  // Terms hold pointers into coverings, and each pattern adds at most two, so this reserve keeps
  // push_back from moving them.
  coverings.reserve(2 * best.chosen.size());
  std::vector<SumTerm> terms;
  for (const Pattern& p : best.chosen) {
    const size_t i = static_cast<size_t>(p.first);
    SumTerm term;
    if (p.second < 0) {
      coverings.push_back(planner.Build(best.parts[i], p.first_blocks, t));
      term.first = {&coverings.back(), offsets[i]};
    } else {
      const size_t j = static_cast<size_t>(p.second);
      coverings.push_back(planner.Build(best.parts[i], p.first_blocks, p.first_count));
      term.first = {&coverings.back(), offsets[i]};
      coverings.push_back(planner.Build(best.parts[j], k - p.first_blocks, t - p.first_count));
      term.second = {&coverings.back(), offsets[j]};
    }
    terms.push_back(term);
  }
  Design design = CoveringSum(v, k, terms);
  design.method = "split into parts of " + PartsText(best.parts);
  return design;
}

}  // namespace wheelgen
