#include "wheels/constructions/lotto_split.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "wheels/constructions/covering_sum.h"

namespace wheels {

namespace {

// What a piece of a split wheel wins for: `at_least` drawn numbers inside part `first`
// (second < 0), or `first_count` of them in part `first` and win - first_count in part
// `second`. A piece inside a part is a covering of its win-sets when at_least = win, and
// otherwise a split wheel of the part itself that wins `win` with `at_least` right.
struct Pattern {
  int first = 0;
  int second = -1;
  int first_count = 0;
  int at_least = 0;
  int first_blocks = 0;  // the joined blocks' points in part `first`
  uint64_t size = kNoCovering;
};

struct Split {
  std::vector<int> parts;  // empty: no split, a covering of the win-sets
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
  for (int c = 0; c <= std::min(left, parts[at]); ++c) {
    way[at] = c;
    Ways(parts, at + 1, left - c, way, ways);
  }
}

bool Wins(const Pattern& p, const std::vector<int>& way, int win) {
  if (p.second < 0) return way[static_cast<size_t>(p.first)] >= p.at_least;
  return way[static_cast<size_t>(p.first)] >= p.first_count &&
         way[static_cast<size_t>(p.second)] >= win - p.first_count;
}

// The cheapest set of patterns that wins for every way (depth first, bounded by the best).
void Cover(const std::vector<Pattern>& patterns, const std::vector<std::vector<int>>& ways, int win,
           std::vector<int>& taken, uint64_t cost, std::vector<int>& best, uint64_t& best_cost) {
  if (cost >= best_cost) return;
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

std::string PartsText(const std::vector<int>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + std::to_string(parts[i]);
  }
  return text;
}

// The split wheels of one block size and win, over the numbers of points and the numbers right
// asked for; a part's own wheel for more than `win` right is again the cheapest split of the
// part, so the plans are kept by (points, right).
class LottoPlanner {
 public:
  LottoPlanner(int k, int t, CoveringPlanner& coverings) : k_(k), t_(t), coverings_(coverings) {}

  uint64_t Size(int v, int m) { return PlanOf(v, m).size; }

  Design Build(int v, int m) {
    const Split split = PlanOf(v, m);
    if (split.parts.empty()) return coverings_.Build(v, k_, t_);
    std::vector<int> offsets(split.parts.size(), 0);
    std::partial_sum(split.parts.begin(), split.parts.end() - 1, offsets.begin() + 1);
    std::vector<Design> pieces;
    pieces.reserve(2 * split.chosen.size());  // the terms point into it
    std::vector<SumTerm> terms;
    for (const Pattern& p : split.chosen) {
      const size_t i = static_cast<size_t>(p.first);
      SumTerm term;
      if (p.second < 0) {
        pieces.push_back(p.at_least == t_ ? coverings_.Build(split.parts[i], p.first_blocks, t_)
                                          : Build(split.parts[i], p.at_least));
        term.first = {&pieces.back(), offsets[i]};
      } else {
        const size_t j = static_cast<size_t>(p.second);
        pieces.push_back(coverings_.Build(split.parts[i], p.first_blocks, p.first_count));
        term.first = {&pieces.back(), offsets[i]};
        pieces.push_back(coverings_.Build(split.parts[j], k_ - p.first_blocks, t_ - p.first_count));
        term.second = {&pieces.back(), offsets[j]};
      }
      terms.push_back(term);
    }
    Design design = CoveringSum(v, k_, terms);
    design.method = "split into parts of " + PartsText(split.parts);
    return design;
  }

 private:
  const Split& PlanOf(int v, int m) {
    const auto known = plans_.find({v, m});
    if (known != plans_.end()) return known->second;
    Split best;
    best.size = coverings_.Size(v, k_, t_);  // no split: a covering of the t-sets
    if (m > t_ && v > k_) {
      std::vector<std::vector<int>> partitions;
      for (int first = 1; first <= v / 2; ++first) partitions.push_back({first, v - first});
      if (v >= 3) partitions.push_back({v / 3, v / 3, v - 2 * (v / 3)});
      for (const auto& parts : partitions) {
        Split split = Plan(parts, m);
        if (split.size < best.size) best = std::move(split);
      }
    }
    return plans_[{v, m}] = std::move(best);
  }

  Split Plan(const std::vector<int>& parts, int m) {
    std::vector<Pattern> patterns;
    const int count = static_cast<int>(parts.size());
    for (int i = 0; i < count; ++i) {
      const int ni = parts[static_cast<size_t>(i)];
      if (ni >= t_) {
        patterns.push_back(
            {i, -1, t_, t_, std::min(k_, ni), coverings_.Size(ni, std::min(k_, ni), t_)});
      }
      for (int at_least = t_ + 1; at_least <= std::min(m, ni); ++at_least) {
        patterns.push_back({i, -1, t_, at_least, std::min(k_, ni), Size(ni, at_least)});
      }
      for (int j = 0; j < count; ++j) {
        const int nj = parts[static_cast<size_t>(j)];
        for (int a = 1; a < t_ && j != i; ++a) {
          Pattern p{i, j, a, 0, 0, kNoCovering};
          for (int b = std::max(a, k_ - nj); b <= std::min(ni, k_ - (t_ - a)); ++b) {
            const uint64_t x = coverings_.Size(ni, b, a);
            const uint64_t y = coverings_.Size(nj, k_ - b, t_ - a);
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
    Cover(patterns, ways, t_, taken, 0, best, split.size);
    for (int p : best) split.chosen.push_back(patterns[static_cast<size_t>(p)]);
    return split;
  }

  const int k_;
  const int t_;
  CoveringPlanner& coverings_;
  std::map<std::pair<int, int>, Split> plans_;
};

}  // namespace

std::optional<Design> SplitLottoDesign(int v, int k, int t, int m, uint64_t most_blocks,
                                       CoveringPlanner& planner) {
  LottoPlanner lotto(k, t, planner);
  if (lotto.Size(v, m) > most_blocks) return std::nullopt;
  return lotto.Build(v, m);
}

}  // namespace wheels
