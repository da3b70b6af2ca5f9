#include "wheels/core/guarantee_check.h"

#include <algorithm>

#include "text/text_format.h"
#include "wheellib/combinations.h"
#include "wheels/core/subset_marks.h"

namespace wheels {

namespace {

// A depth-first walk over the drawn sets in lexicographic order. ranks[j] holds the colex
// ranks of the j-subsets (j < w) of the drawn points so far; a new largest point x makes the
// w-subsets r + binomial(x, w) for r in ranks[w - 1], and the j-subsets r + binomial(x, j)
// for r in ranks[j - 1].
struct Walk {
  int n = 0;
  int m = 0;
  int w = 0;
  int power = 0;
  size_t listed = 0;
  const SubsetMarks* marks = nullptr;
  const SubsetRanks* colex = nullptr;
  std::vector<std::vector<uint64_t>> ranks;
  std::vector<int> drawn;
  GuaranteeCheck* result = nullptr;

  bool Wins(int x) const {
    const uint64_t top = colex->Term(x, w);
    for (uint64_t r : ranks[w - 1]) {
      if (marks->Has(r + top)) return true;
    }
    return false;
  }

  void Miss(int x) {
    ++result->misses;
    if (result->first_misses.size() >= listed) return;
    std::vector<int> draw;
    for (int p = 1; p <= power; ++p) draw.push_back(p);
    for (int d : drawn) draw.push_back(d + power + 1);
    draw.push_back(x + power + 1);
    result->first_misses.push_back(std::move(draw));
  }

  void Visit(int next) {
    const int depth = static_cast<int>(drawn.size());
    for (int x = next; x <= n - (m - depth); ++x) {
      if (Wins(x)) continue;  // and so does every draw that starts this way
      if (depth + 1 == m) {
        Miss(x);
        continue;
      }
      size_t sizes[kMaxRightSize + 1];
      for (int j = w - 1; j >= 1; --j) {
        sizes[j] = ranks[j].size();
        const uint64_t add = colex->Term(x, j);
        const size_t old = ranks[j - 1].size();
        for (size_t i = 0; i < old; ++i) ranks[j].push_back(ranks[j - 1][i] + add);
      }
      drawn.push_back(x);
      Visit(x + 1);
      drawn.pop_back();
      for (int j = 1; j < w; ++j) ranks[j].resize(sizes[j]);
    }
  }
};

}  // namespace

bool GuaranteeCheckable(int points, int right) {
  uint64_t walk_bound = 0;
  for (int d = 1; d <= right; ++d) {
    walk_bound = std::min(walk_bound + Binomial(points, d), kMaxGuaranteeWalk + 1);
  }
  return walk_bound <= kMaxGuaranteeWalk;
}

GuaranteeCheck CheckGuarantee(const Wheel& wheel, size_t listed) {
  GuaranteeCheck result;
  const int n = wheel.StoredNumbersUsed();
  const int m = wheel.right_size - wheel.power_numbers;
  const int w = wheel.win_size - wheel.power_numbers;
  result.draws = Binomial(n, m);
  // The power numbers alone win w whenever they are drawn.
  if (w <= 0) return result;

  if (!GuaranteeCheckable(n, m)) {
    result.too_large = true;
    return result;
  }

  const SubsetRanks colex(n, w);
  const SubsetMarks marks = MarkGameSubsets(wheel, w, colex);

  Walk walk;
  walk.n = n;
  walk.m = m;
  walk.w = w;
  walk.power = wheel.power_numbers;
  walk.listed = listed;
  walk.marks = &marks;
  walk.colex = &colex;
  walk.ranks.resize(w);
  walk.ranks[0].push_back(0);  // the empty subset
  walk.result = &result;
  walk.Visit(0);
  return result;
}

std::string WithThousands(uint64_t value) {
  std::string text = std::to_string(value);
  text::InsertThousands(text);
  return text;
}

std::string DescribeGuaranteeCheck(const Wheel& wheel, const GuaranteeCheck& check) {
  const std::string draws =
      WithThousands(check.draws) + " draws with " + std::to_string(wheel.right_size) + " right";
  if (check.too_large) return "too large to check every draw";
  if (check.misses == 0) return "holds for all " + draws;
  return "misses " + WithThousands(check.misses) + " of " + draws;
}

}  // namespace wheels
