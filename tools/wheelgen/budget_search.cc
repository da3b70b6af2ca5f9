#include "wheelgen/budget_search.h"

namespace wheelgen {

namespace {

constexpr uint64_t kPollEvery = 256;

bool ShouldStop(const ShapedSearchSettings& settings, uint64_t polls) {
  return polls % kPollEvery == 0 && settings.should_stop && settings.should_stop();
}

std::vector<uint64_t> MovableBlocks(const CoverMoves& moves) {
  const std::vector<uint64_t>& all = moves.Blocks();
  return {all.begin() + static_cast<std::ptrdiff_t>(moves.FixedCount()), all.end()};
}

}  // namespace

ShapedOutcome CoverMost(const CoverProblem& problem, int block_count,
                        const ShapedSearchSettings& settings) {
  ShapedOutcome outcome;
  CoverMoves moves(problem, settings.seed);
  uint64_t polls = 0;
  while (moves.Blocks().size() < static_cast<size_t>(block_count) && moves.UncoveredCount() > 0) {
    if (ShouldStop(settings, ++polls)) break;
    moves.AddGreedyBlock();
  }
  outcome.blocks = moves.Blocks();
  outcome.uncovered = moves.UncoveredCount();
  if (settings.on_better) settings.on_better(outcome.uncovered);
  uint64_t step = 0;
  while (step < settings.steps && moves.UncoveredCount() > 0) {
    if (ShouldStop(settings, ++polls)) {
      outcome.stopped_early = true;
      break;
    }
    moves.Anneal();
    ++step;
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
  CoverMoves moves(problem, settings.seed);
  for (uint64_t block : fixed) moves.AddBlock(block);
  moves.FixBlocks();
  uint64_t polls = 0;
  while (moves.UncoveredCount() > 0) {
    if (moves.Blocks().size() >= static_cast<size_t>(kMaxSearchBlocks)) {
      outcome.too_many_blocks = true;
      break;
    }
    if (ShouldStop(settings, ++polls)) {
      outcome.stopped_early = true;
      break;
    }
    moves.AddGreedyBlock();
  }
  outcome.uncovered = moves.UncoveredCount();
  if (outcome.uncovered > 0) return outcome;
  outcome.blocks = MovableBlocks(moves);
  // Each time the added blocks cover everything they are kept and the weakest is dropped; one
  // added block is the fewest there can be.
  uint64_t step = 0;
  while (step < settings.steps) {
    if (moves.UncoveredCount() == 0) {
      if (moves.Blocks().size() - moves.FixedCount() < outcome.blocks.size() || step == 0) {
        outcome.blocks = MovableBlocks(moves);
        if (settings.on_better) settings.on_better(outcome.blocks.size());
      }
      if (outcome.blocks.size() <= 1) break;
      moves.DropWeakestBlock();
      ++step;
      continue;
    }
    if (ShouldStop(settings, ++polls)) {
      outcome.stopped_early = true;
      break;
    }
    moves.Anneal();
    ++step;
  }
  outcome.steps_used = step;
  return outcome;
}

}  // namespace wheelgen
