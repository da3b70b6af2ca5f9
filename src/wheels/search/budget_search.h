// Two searches of other shapes than the fewest blocks, built on the search's moves (CoverMoves):
// a given number of blocks that cover as many m-sets as they can (a wheel to a budget), and the
// fewest blocks that, added to blocks that stay as they are, cover every m-set (a wheel
// repaired). Both start greedily and then anneal, as the search does.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "wheels/search/cover_search.h"

namespace wheels {

struct ShapedSearchSettings {
  uint64_t seed = 1;
  uint64_t steps = 0;                 // annealing steps, and blocks dropped
  std::function<bool()> should_stop;  // polled every few thousandths of a second when set
  // Told each better design found: for CoverMost the m-sets it leaves uncovered, for
  // CompleteCover the blocks it adds.
  std::function<void(uint64_t)> on_better = nullptr;
};

struct ShapedOutcome {
  std::vector<uint64_t> blocks;  // the blocks found (for CompleteCover only those added)
  uint64_t uncovered = 0;        // m-sets they leave uncovered
  uint64_t steps_used = 0;
  bool stopped_early = false;    // should_stop ended the search
  bool too_many_blocks = false;  // CompleteCover: the blocks would exceed kMaxSearchBlocks
};

// At most `block_count` blocks that leave the fewest m-sets uncovered; fewer when they cover
// every m-set before the budget is spent, or when the search was stopped before its greedy
// start had chosen them all (none at all when it was stopped before the first). `problem` must
// pass CheckCoverProblem.
ShapedOutcome CoverMost(const CoverProblem& problem, int block_count,
                        const ShapedSearchSettings& settings);

// The fewest blocks found that cover, with `fixed`, every m-set; none when `fixed` already does.
// `blocks` is empty (and `uncovered` not 0) when the search stopped before its greedy start had
// covered everything.
ShapedOutcome CompleteCover(const CoverProblem& problem, const std::vector<uint64_t>& fixed,
                            const ShapedSearchSettings& settings);

}  // namespace wheels
