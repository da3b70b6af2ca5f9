#include "wheelgen/guarantee_check.h"

#include <algorithm>

#include "text/text_format.h"
#include "wheellib/combinations.h"

namespace wheelgen {

namespace {

// Bit tables up to this many subsets (32 MB); beyond it the marked ranks are kept sorted.
constexpr uint64_t kMaxDenseMarks = uint64_t{1} << 28;

// The w-subsets the games hold, by colex rank (the sum of binomial(e_i, i) over the subset's
// points e_1 < e_2 < ... counted from 0).
struct Marks {
  bool dense = true;
  std::vector<uint64_t> bits;
  std::vector<uint64_t> sorted;

  bool Has(uint64_t rank) const {
    if (dense) return (bits[rank >> 6] >> (rank & 63)) & 1;
    return std::binary_search(sorted.begin(), sorted.end(), rank);
  }
};

// binomial[x][j] for points x < n and j <= w.
using BinomialRows = std::vector<std::vector<uint64_t>>;

Marks MarkGames(const Wheel& wheel, int w, const BinomialRows& binomial) {
  const int n = wheel.StoredNumbersUsed();
  const int k = wheel.StoredPickSize();
  const int p = wheel.power_numbers;
  Marks marks;
  const uint64_t subsets = Binomial(n, w);
  marks.dense = subsets <= kMaxDenseMarks;
  if (marks.dense) marks.bits.assign((subsets + 63) / 64, 0);
  int points[kMaxPickSize];
  int index[kMaxPickSize];
  for (int g = 0; g < wheel.GameCount(); ++g) {
    for (int i = 0; i < k; ++i) {
      points[i] = wheel.positions[static_cast<size_t>(g) * wheel.pick_size + p + i] - p - 1;
    }
    for (int i = 0; i < w; ++i) index[i] = i;
    while (true) {
      uint64_t rank = 0;
      for (int i = 0; i < w; ++i) rank += binomial[points[index[i]]][i + 1];
      if (marks.dense) {
        marks.bits[rank >> 6] |= uint64_t{1} << (rank & 63);
      } else {
        marks.sorted.push_back(rank);
      }
      int i = w - 1;
      while (i >= 0 && index[i] == k - w + i) --i;
      if (i < 0) break;
      ++index[i];
      for (int j = i + 1; j < w; ++j) index[j] = index[j - 1] + 1;
    }
  }
  if (!marks.dense) {
    std::sort(marks.sorted.begin(), marks.sorted.end());
    marks.sorted.erase(std::unique(marks.sorted.begin(), marks.sorted.end()), marks.sorted.end());
  }
  return marks;
}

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
  const Marks* marks = nullptr;
  const BinomialRows* binomial = nullptr;
  std::vector<std::vector<uint64_t>> ranks;
  std::vector<int> drawn;
  GuaranteeCheck* result = nullptr;

  bool Wins(int x) const {
    const uint64_t top = (*binomial)[x][w];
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
        const uint64_t add = (*binomial)[x][j];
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

GuaranteeCheck CheckGuarantee(const Wheel& wheel, size_t listed) {
  GuaranteeCheck result;
  const int n = wheel.StoredNumbersUsed();
  const int m = wheel.right_size - wheel.power_numbers;
  const int w = wheel.win_size - wheel.power_numbers;
  result.draws = Binomial(n, m);
  // The power numbers alone win w whenever they are drawn.
  if (w <= 0) return result;

  uint64_t walk_bound = 0;
  for (int d = 1; d <= m; ++d) {
    walk_bound = std::min(walk_bound + Binomial(n, d), kMaxGuaranteeWalk + 1);
  }
  if (walk_bound > kMaxGuaranteeWalk) {
    result.too_large = true;
    return result;
  }

  BinomialRows binomial(static_cast<size_t>(n) + 1, std::vector<uint64_t>(w + 1));
  for (int x = 0; x <= n; ++x) {
    for (int j = 0; j <= w; ++j) binomial[x][j] = Binomial(x, j);
  }
  const Marks marks = MarkGames(wheel, w, binomial);

  Walk walk;
  walk.n = n;
  walk.m = m;
  walk.w = w;
  walk.power = wheel.power_numbers;
  walk.listed = listed;
  walk.marks = &marks;
  walk.binomial = &binomial;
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

}  // namespace wheelgen
