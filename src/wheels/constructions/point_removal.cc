/*
 * Shrinks a covering by deleting points. RemovePoints runs ChooseRemoval's greedy pick from every
 * first point and keeps the pick that leaves the fewest blocks with at least t survivors. It then
 * relabels the remaining points in order, pads each surviving block back to full size, sorts the
 * blocks and passes the result to DropRedundantBlocks. DropRedundantBlocks counts every t-subset
 * of every block in a colex-ranked table and discards, in block order, each block whose t-subsets
 * are all counted twice or more.
 */
#include "wheels/constructions/point_removal.h"

#include <algorithm>

#include "wheellib/combinations.h"
#include "wheels/core/point_sets.h"

namespace wheels {

namespace {

// The t-sets are counted in a table of 16-bit counts up to this many sets.
constexpr uint64_t kMaxCountedSets = 8'000'000;

// Which points are gone, and how many blocks still keep at least t points once they are.
struct Removal {
  std::vector<bool> removed;
  int alive = 0;
};

// Greedy from `first`: each next point the one in most blocks that it would leave with fewer
// than t points, then the one in the most damaged blocks.
Removal ChooseRemoval(const Design& design, const std::vector<std::vector<int>>& blocks_of,
                      int first, int remove, int t) {
  Removal removal;
  removal.removed.assign(static_cast<size_t>(design.points), false);
  // Points of each block not yet removed; a block dies once this drops below t.
  std::vector<int> left(static_cast<size_t>(design.BlockCount()), design.block_size);
  auto take = [&](int point) {
    removal.removed[static_cast<size_t>(point)] = true;
    for (int b : blocks_of[static_cast<size_t>(point)]) --left[static_cast<size_t>(b)];
  };
  take(first);
  for (int step = 1; step < remove; ++step) {
    int best = -1;
    // Starts below every real score, so the first unremoved point always replaces it.
    std::pair<int, int> best_score{-1, -1};
    for (int x = 0; x < design.points; ++x) {
      if (removal.removed[static_cast<size_t>(x)]) continue;
      // Scores compare lexicographically: first the blocks that removing x would kill (left == t
      // falls to t - 1), then the points already lost by blocks still alive; the strict > keeps
      // the lowest x on ties.
      std::pair<int, int> score{0, 0};
      for (int b : blocks_of[static_cast<size_t>(x)]) {
        const int l = left[static_cast<size_t>(b)];
        if (l == t) ++score.first;
        if (l >= t) score.second += design.block_size - l;
      }
      if (score > best_score) {
        best_score = score;
        best = x;
      }
    }
    take(best);
  }
  for (int l : left) removal.alive += l >= t;
  return removal;
}

}  // namespace

void DropRedundantBlocks(Design& design, int t) {
  const uint64_t sets = wheellib::Binomial(design.points, t);
  // Nothing is dropped when t is below 1, the table would exceed kMaxCountedSets, or blocks are
  // smaller than t.
  if (t < 1 || sets > kMaxCountedSets || design.block_size < t) return;
  std::vector<uint16_t> count(sets, 0);
  const SubsetRanks colex(design.points, t);
  std::vector<uint64_t> ranks;
  auto subset_ranks = [&](std::span<const uint8_t> block) {
    ranks.clear();
    colex.ForEachSubsetRank(block, t, [&ranks](uint64_t rank) { ranks.push_back(rank); });
  };
  for (int b = 0; b < design.BlockCount(); ++b) {
    subset_ranks(design.Block(b));
    // Counts saturate at 60000 so they fit the 16-bit table.
    for (uint64_t r : ranks) count[r] = static_cast<uint16_t>(std::min(count[r] + 1, 60000));
  }
  // Copies every field but the cells, which are refilled with the kept blocks in their original
  // order.
  Design kept = design;
  kept.cells.clear();
  for (int b = 0; b < design.BlockCount(); ++b) {
    subset_ranks(design.Block(b));
    const bool redundant =
        std::all_of(ranks.begin(), ranks.end(), [&](uint64_t r) { return count[r] >= 2; });
    // Decrementing before later blocks are tested keeps every t-set in at least one kept block: of
    // two identical blocks, the first is dropped and the second kept.
    if (redundant) {
      for (uint64_t r : ranks) --count[r];
    } else {
      kept.cells.insert(kept.cells.end(), design.Block(b).begin(), design.Block(b).end());
    }
  }
  design = std::move(kept);
}

Design RemovePoints(const Design& design, int remove, int t) {
  std::vector<std::vector<int>> blocks_of(static_cast<size_t>(design.points));
  for (int b = 0; b < design.BlockCount(); ++b) {
    for (uint8_t x : design.Block(b)) blocks_of[x].push_back(b);
  }
  Removal best;
  best.alive = -1;
  // With remove <= 0 no pick is made and best.removed stays empty, so the relabelling below tests
  // remove first and keeps every point.
  for (int first = 0; first < design.points && remove > 0; ++first) {
    Removal removal = ChooseRemoval(design, blocks_of, first, remove, t);
    if (best.alive < 0 || removal.alive < best.alive) best = std::move(removal);
  }
  std::vector<int> new_label(static_cast<size_t>(design.points), -1);
  int next = 0;
  for (int x = 0; x < design.points; ++x) {
    // Surviving points get consecutive labels in their old order.
    if (remove <= 0 || !best.removed[static_cast<size_t>(x)])
      new_label[static_cast<size_t>(x)] = next++;
  }
  Design smaller;
  smaller.points = next;
  // A block cannot hold more points than are left.
  smaller.block_size = std::min(design.block_size, next);
  smaller.method =
      design.method + " less " + std::to_string(remove) + (remove == 1 ? " point" : " points");
  for (int b = 0; b < design.BlockCount(); ++b) {
    std::vector<int> block;
    for (uint8_t x : design.Block(b)) {
      if (new_label[x] >= 0) block.push_back(new_label[x]);
    }
    // Fewer than t survivors cover no t-set, so the block is left out.
    if (static_cast<int>(block.size()) < t) continue;
    // Pads with the smallest labels not already present, e.g. survivors {2,4,5} of a 6-block
    // become {2,4,5,0,1,3}.
    for (int x = 0; static_cast<int>(block.size()) < smaller.block_size; ++x) {
      if (std::find(block.begin(), block.end(), x) == block.end()) block.push_back(x);
    }
    smaller.AddBlock(std::move(block));
  }
  SortBlocks(smaller);
  DropRedundantBlocks(smaller, t);
  return smaller;
}

}  // namespace wheels
