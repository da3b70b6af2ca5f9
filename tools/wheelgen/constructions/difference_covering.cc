/*
 * Builds a covering of every pair of `points` numbers by blocks of `block_size` from base blocks
 * in Z_n whose differences take every nonzero residue. Developed through all n shifts, each pair
 * {x, y} lands in a shift of a base block holding their difference. The cyclic kind uses n =
 * points; the 1-rotational kind uses n = points - 1 and a fixed infinity point n in the first base
 * block, whose shifts meet infinity with every other point. Randomized greedy families set the
 * total to beat, then an exact search with a node budget tries fewer base blocks, and the smallest
 * family is developed.
 */
#include "wheelgen/constructions/difference_covering.h"

#include <algorithm>

#include "wheelgen/split_mix.h"

namespace wheelgen {

namespace {

// Each restart runs the greedy once per kind, and only the smallest developed total is kept.
constexpr int kRestarts = 12;

struct Family {
  std::vector<std::vector<int>> base_blocks;  // the infinity point, when there is one, as n
};

// Greedy base blocks of `size` in Z_n (the first one holding infinity when `with_infinity`,
// which takes one of its places); every base block starts at 0.
Family GreedyFamily(int n, int size, bool with_infinity, SplitMix& rng) {
  Family family;
  std::vector<bool> covered(static_cast<size_t>(n), false);
  covered[0] = true;
  // Difference 0 is never needed, so n - 1 remain.
  int missing = n - 1;
  while (missing > 0) {
    std::vector<int> block{0};
    const bool infinite = with_infinity && family.base_blocks.empty();
    const int finite_size = infinite ? size - 1 : size;
    while (static_cast<int>(block.size()) < finite_size) {
      int best_gain = -1;
      int best = -1;
      int ties = 0;
      // Gain counts the uncovered differences x makes with the block, both d and n - d. With n =
      // 7, block {0, 1} and x = 3, y = 0 gives 3 and 4 and y = 1 gives 2 and 5, a gain of 4 when
      // none is covered; d = n/2 counts once.
      for (int x = 1; x < n; ++x) {
        bool inside = false;
        int gain = 0;
        for (int y : block) {
          inside = inside || y == x;
          const int d = (x - y + n) % n;
          gain += !covered[static_cast<size_t>(d)];
          gain += d != n - d && !covered[static_cast<size_t>(n - d)];
        }
        if (inside) continue;
        if (gain > best_gain) {
          best_gain = gain;
          best = x;
          ties = 1;
        } else if (gain == best_gain && rng.Below(static_cast<uint64_t>(++ties)) == 0) {
          best = x;
        }
      }
      if (best < 0) break;
      for (int y : block) {
        for (int d : {(best - y + n) % n, (y - best + n) % n}) {
          if (!covered[static_cast<size_t>(d)]) {
            covered[static_cast<size_t>(d)] = true;
            --missing;
          }
        }
      }
      block.push_back(best);
    }
    if (infinite) block.push_back(n);
    family.base_blocks.push_back(std::move(block));
  }
  return family;
}

// A depth-first search for `count` base blocks that take every difference: each block starts
// at 0 and grows in ascending order; a branch ends when the differences still missing are
// more than the places left could add. Gives up after `most_nodes` nodes.
struct ExactSearch {
  int n = 0;
  int size = 0;
  int count = 0;
  bool with_infinity = false;
  std::vector<int> covered;  // per difference d < n: how many pairs take it (d and n - d alike)
  int missing = 0;
  uint64_t most_nodes = 0;
  uint64_t nodes = 0;
  std::vector<std::vector<int>> blocks;

  int FiniteSize(size_t block) const { return with_infinity && block == 0 ? size - 1 : size; }

  // An upper bound on the classes still to be taken: a point placed beside j points makes j pairs,
  // a later block makes C(size, 2), and each pair takes at most one class. With size 4, count 2
  // and block 0 holding 2 points: 2 + 3 + 6 = 11.
  int Room(size_t block, int have) const {
    int room = 0;
    for (int j = have; j < FiniteSize(block); ++j) room += j;
    for (size_t b = block + 1; b < static_cast<size_t>(count); ++b) {
      room += FiniteSize(b) * (FiniteSize(b) - 1) / 2;
    }
    return room;
  }

  void Mark(int x, const std::vector<int>& block, int step) {
    for (int y : block) {
      // Classes are min(d, n - d), as a pair takes d and n - d together; the counts let a
      // backtrack reopen a class only when its last pair leaves.
      const int d = std::min((x - y + n) % n, (y - x + n) % n);
      if (step > 0 && covered[static_cast<size_t>(d)]++ == 0) --missing;
      if (step < 0 && --covered[static_cast<size_t>(d)] == 0) ++missing;
    }
  }

  bool Grow(size_t block) {
    // An exhausted budget returns false, the same as a failed search.
    if (++nodes > most_nodes) return false;
    if (block == static_cast<size_t>(count)) return missing == 0;
    std::vector<int>& current = blocks[block];
    if (static_cast<int>(current.size()) == FiniteSize(block)) return Grow(block + 1);
    if (missing > Room(block, static_cast<int>(current.size()))) return false;
    // Ascending points keep each block from being tried again in another order.
    for (int x = current.back() + 1; x < n; ++x) {
      Mark(x, current, +1);
      current.push_back(x);
      if (Grow(block)) return true;
      current.pop_back();
      Mark(x, current, -1);
    }
    return false;
  }

  std::optional<Family> Run() {
    // Classes run 0..n/2, with class 0 marked so it is never missing; n = 13 leaves classes 1..6
    // to take.
    covered.assign(static_cast<size_t>(n / 2 + 1), 0);
    covered[0] = 1;
    missing = n / 2;
    blocks.assign(static_cast<size_t>(count), std::vector<int>{0});
    if (!Grow(0)) return std::nullopt;
    if (with_infinity) blocks[0].push_back(n);
    return Family{blocks};
  }
};

}  // namespace

std::optional<Design> DifferenceCovering(int points, int block_size, uint64_t search_nodes) {
  if (block_size < 3 || points <= block_size + 1 || points > kMaxDesignPoints) {
    return std::nullopt;
  }
  // Seeded from the parameters, so equal inputs give the same design.
  SplitMix rng{static_cast<uint64_t>(points * 131 + block_size)};
  Family best;
  bool best_infinity = false;
  size_t best_blocks = SIZE_MAX;
  for (int restart = 0; restart < kRestarts; ++restart) {
    for (const bool with_infinity : {false, true}) {
      const int n = with_infinity ? points - 1 : points;
      Family family = GreedyFamily(n, block_size, with_infinity, rng);
      const size_t blocks = family.base_blocks.size() * static_cast<size_t>(n);
      if (blocks < best_blocks) {
        best_blocks = blocks;
        best = std::move(family);
        best_infinity = with_infinity;
      }
    }
  }
  // Fewer base blocks than the greedy ones, by the exact search.
  for (const bool with_infinity : {false, true}) {
    const int n = with_infinity ? points - 1 : points;
    // Counts rise from 1, so the first success is the fewest base blocks for this kind, and only
    // counts that beat the best developed total are tried.
    for (int count = 1; static_cast<size_t>(count * n) < best_blocks; ++count) {
      ExactSearch search{n, block_size, count, with_infinity, {}, 0, search_nodes, 0, {}};
      if (auto family = search.Run()) {
        best_blocks = static_cast<size_t>(count * n);
        best = std::move(*family);
        best_infinity = with_infinity;
        break;
      }
    }
  }
  const int n = best_infinity ? points - 1 : points;
  Design design;
  design.points = points;
  design.block_size = block_size;
  design.method = std::string(best_infinity ? "1-rotational" : "cyclic") +
                  " difference family mod " + std::to_string(n);
  for (const auto& base : best.base_blocks) {
    for (int shift = 0; shift < n; ++shift) {
      std::vector<int> block;
      // The infinity point n stays fixed under every shift.
      for (int x : base) block.push_back(x == n ? n : (x + shift) % n);
      design.AddBlock(std::move(block));
    }
  }
  SortBlocks(design);
  return design;
}

}  // namespace wheelgen
