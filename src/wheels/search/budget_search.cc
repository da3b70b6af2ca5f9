/*
 * Builds CoverMost and CompleteCover on CoverMoves. CoverMost adds greedy blocks up to the budget,
 * then anneals and keeps the best blocks it has seen. CompleteCover lays the fixed blocks and
 * fixes them, so moves and drops only touch later blocks. It then covers greedily and shrinks the
 * added blocks. Both poll `should_stop` with the work of the next step and report each better
 * design through `on_better`.
 */
#include "wheels/search/budget_search.h"

#include <algorithm>

#include "wheellib/combinations.h"
#include "wheels/core/stop_polls.h"

namespace wheels {

namespace {

// The blocks added after FixBlocks; the fixed ones come first in Blocks().
std::vector<uint64_t> MovableBlocks(const CoverMoves& moves) {
  const std::vector<uint64_t>& all = moves.Blocks();
  return {all.begin() + static_cast<std::ptrdiff_t>(moves.FixedCount()), all.end()};
}

}  // namespace

ShapedOutcome CoverMost(const CoverProblem& problem, int block_count,
                        const ShapedSearchSettings& settings) {
  ShapedOutcome outcome;
  CoverMoves moves(problem, settings.seed, settings.should_stop);
  if (!moves.Ready()) {
    // When the tables were not finished, there are no blocks, so every one of the C(points, right)
    // m-sets counts as uncovered.
    outcome.uncovered = wheellib::Binomial(problem.points, problem.right);
    outcome.stopped_early = true;
    return outcome;
  }
  StopPolls polls(settings.should_stop);
  while (moves.Blocks().size() < static_cast<size_t>(block_count) && moves.UncoveredCount() > 0) {
    if (polls.Stop(moves.SetsPerGreedyBlock())) {
      outcome.stopped_early = true;  // with the blocks chosen so far, fewer than the budget
      break;
    }
    moves.AddGreedyBlock();
  }
  outcome.blocks = moves.Blocks();
  outcome.uncovered = moves.UncoveredCount();
  if (settings.on_better) settings.on_better(outcome.uncovered);
  // Stopped during the greedy start, so annealing is skipped.
  if (outcome.stopped_early) return outcome;
  uint64_t step = 0;
  while (step < settings.steps && moves.UncoveredCount() > 0) {
    if (polls.Stop(moves.SetsPerMove())) {
      outcome.stopped_early = true;
      break;
    }
    moves.Anneal();
    ++step;
    // Annealing may take worse moves, so blocks are copied only when strictly fewer m-sets are
    // uncovered.
    if (moves.UncoveredCount() < outcome.uncovered) {
      outcome.blocks = moves.Blocks();
      outcome.uncovered = moves.UncoveredCount();
      if (settings.on_better) settings.on_better(outcome.uncovered);
    }
  }
  outcome.steps_used = step;
  return outcome;
}

ShapedOutcome CompleteCover(const CoverProblem& problem, const std::vector<uint64_t>& fixed,
                            const ShapedSearchSettings& settings) {
  ShapedOutcome outcome;
  CoverMoves moves(problem, settings.seed, settings.should_stop);
  if (!moves.Ready()) {
    outcome.uncovered = wheellib::Binomial(problem.points, problem.right);
    outcome.stopped_early = true;
    return outcome;
  }
  for (uint64_t block : fixed) moves.AddBlock(block);
  moves.FixBlocks();
  StopPolls polls(settings.should_stop);
  const GreedyEnd greedy = moves.CoverGreedily(polls);
  outcome.too_many_blocks = greedy == GreedyEnd::kTooManyBlocks;
  outcome.stopped_early = greedy == GreedyEnd::kStopped;
  outcome.uncovered = moves.UncoveredCount();
  // The greedy start was stopped or would exceed kMaxSearchBlocks, so `blocks` stays empty.
  if (outcome.uncovered > 0) return outcome;
  outcome.blocks = MovableBlocks(moves);
  if (settings.on_better) settings.on_better(outcome.blocks.size());
  // One added block is the fewest there can be.
  const ShrinkEnd end = moves.Shrink(settings.steps, 1, polls, [&] {
    // Shrink calls this each time fewer added blocks cover everything.
    outcome.blocks = MovableBlocks(moves);
    if (settings.on_better) settings.on_better(outcome.blocks.size());
  });
  outcome.steps_used = end.steps_used;
  outcome.stopped_early = end.stopped_early;
  return outcome;
}

}  // namespace wheels
