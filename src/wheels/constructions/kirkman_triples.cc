#include "wheels/constructions/kirkman_triples.h"

#include <algorithm>
#include <array>

#include "wheels/constructions/exact_cover.h"

namespace wheels {

namespace {

constexpr uint64_t kMostSearchSteps = 100'000;

// The points as `columns` columns of m (m odd), moved by Z_m, and with `infinity` one more
// point that stays. The items of the exact cover: each point once (the base class is a
// partition), each difference +-d within a column, each difference from one column to
// another and each column's pairs with infinity once (every pair of points then lies in
// exactly one translate of one triple).
struct Differences {
  int m = 0;
  int columns = 3;
  bool infinity = false;

  int half() const { return (m - 1) / 2; }
  int Points() const { return columns * m + (infinity ? 1 : 0); }
  int Infinity() const { return columns * m; }
  int Point(int x, int column) const { return column * m + x; }
  int PureItem(int column, int d) const { return Points() + column * half() + d - 1; }
  int MixedItem(int from_column, int to_column, int delta) const {
    const int pair = from_column + to_column - 1;  // (0,1) 0, (0,2) 1, (1,2) 2
    return Points() + columns * half() + pair * m + delta;
  }
  int InfinityItem(int column) const {
    return Points() + columns * half() + columns * (columns - 1) / 2 * m + column;
  }
  int Items() const { return InfinityItem(0) + (infinity ? columns : 0); }
  // The difference item of the points p < q.
  int PairItem(int p, int q) const {
    if (infinity && q == Infinity()) return InfinityItem(p / m);
    const int delta = ((q % m) - (p % m) + m) % m;
    if (p / m == q / m) return PureItem(p / m, std::min(delta, m - delta));
    return MixedItem(p / m, q / m, delta);
  }
  std::vector<int> Translate(const std::vector<int>& block, int by) const {
    std::vector<int> moved;
    for (int point : block) {
      moved.push_back(point == Infinity() ? point : point / m * m + (point % m + by) % m);
    }
    std::sort(moved.begin(), moved.end());
    return moved;
  }
};

bool EveryPairOnce(const ResolvableDesign& design) {
  const int v = design.points;
  std::vector<int> seen(static_cast<size_t>(v * v), 0);
  for (const auto& partition : design.classes) {
    std::vector<int> met(static_cast<size_t>(v), 0);
    for (const auto& block : partition) {
      for (size_t i = 0; i < block.size(); ++i) {
        ++met[static_cast<size_t>(block[i])];
        for (size_t j = i + 1; j < block.size(); ++j) {
          ++seen[static_cast<size_t>(block[i] * v + block[j])];
        }
      }
    }
    if (std::count(met.begin(), met.end(), 1) != v) return false;
  }
  for (int p = 0; p < v; ++p) {
    for (int q = p + 1; q < v; ++q) {
      if (seen[static_cast<size_t>(p * v + q)] != 1) return false;
    }
  }
  return true;
}

// The system from a base class, whose m translates are classes, and with three columns the
// (m - 1)/2 triples {(0,0), (b,1), (c,2)} whose translates are a class each.
std::optional<ResolvableDesign> Search(const Differences& d) {
  const int v = d.Points();
  ExactCover cover(d.Items());
  std::vector<std::array<int, 3>> base_rows;
  for (int p = 0; p < v; ++p) {
    for (int q = p + 1; q < v; ++q) {
      for (int r = q + 1; r < v; ++r) {
        std::vector<int> items{d.PairItem(p, q), d.PairItem(p, r), d.PairItem(q, r)};
        std::sort(items.begin(), items.end());
        if (std::adjacent_find(items.begin(), items.end()) != items.end()) continue;
        items.insert(items.end(), {p, q, r});
        cover.AddRow(items);
        base_rows.push_back({p, q, r});
      }
    }
  }
  const int m = d.m;
  if (d.columns == 3) {
    for (int b = 0; b < m; ++b) {
      for (int c = 0; c < m; ++c) {
        cover.AddRow(
            {d.MixedItem(0, 1, b), d.MixedItem(1, 2, (c - b + m) % m), d.MixedItem(0, 2, c)});
      }
    }
  }
  const auto rows = cover.Solve(kMostSearchSteps);
  if (!rows) return std::nullopt;

  ResolvableDesign design{v, {}};
  std::vector<std::vector<int>> base_class;
  for (int row : *rows) {
    if (row < static_cast<int>(base_rows.size())) {
      const auto& t = base_rows[static_cast<size_t>(row)];
      base_class.push_back({t[0], t[1], t[2]});
      continue;
    }
    const int b = (row - static_cast<int>(base_rows.size())) / m;
    const int c = (row - static_cast<int>(base_rows.size())) % m;
    std::vector<std::vector<int>> partition;
    for (int x = 0; x < m; ++x) {
      partition.push_back(d.Translate({d.Point(0, 0), d.Point(b, 1), d.Point(c, 2)}, x));
    }
    design.classes.push_back(std::move(partition));
  }
  for (int x = 0; x < m; ++x) {
    std::vector<std::vector<int>> partition;
    for (const auto& block : base_class) partition.push_back(d.Translate(block, x));
    design.classes.push_back(std::move(partition));
  }
  if (!EveryPairOnce(design)) return std::nullopt;  // never expected: the cover is exact
  return design;
}

}  // namespace

std::optional<ResolvableDesign> KirkmanTripleSystem(int v) {
  if (v < 9 || v > kMaxKirkmanPoints || v % 6 != 3) return std::nullopt;
  if ((v / 3) % 2 == 1) {
    if (auto design = Search({v / 3, 3, false})) return design;
  }
  if (((v - 1) / 2) % 2 == 1) return Search({(v - 1) / 2, 2, true});
  return std::nullopt;
}

}  // namespace wheels
