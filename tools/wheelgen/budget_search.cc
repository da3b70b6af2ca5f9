#include "wheelgen/budget_search.h"

#include <algorithm>

namespace wheelgen {

namespace {

// Asks should_stop once every `every` calls of Stop.
class StopPolls {
 public:
  StopPolls(const std::function<bool()>& should_stop, uint64_t every)
      : should_stop_(should_stop), every_(every) {}

  // Counts one step; whether should_stop, when asked, says to stop.
  bool Stop() { return ++steps_ % every_ == 0 && should_stop_ && should_stop_(); }

 private:
  const std::function<bool()>& should_stop_;
  uint64_t every_;
  uint64_t steps_ = 0;
};

// The greedy start asks every 256 blocks; the annealing every 256 steps, or every step of so
// much work that a stop would otherwise be seen long after it was asked for (a step of the
// largest problems weighs tens of thousands of m-sets).
constexpr uint64_t kMostStepsBetweenPolls = 256;
constexpr uint64_t kMostSetsBetweenPolls = uint64_t{1} << 15;

StopPolls GreedyPolls(const ShapedSearchSettings& settings) {
  return {settings.should_stop, kMostStepsBetweenPolls};
}

StopPolls AnnealingPolls(const ShapedSearchSettings& settings, const CoverMoves& moves) {
  const uint64_t sets = std::max<uint64_t>(moves.SetsPerMove(), 1);
  return {settings.should_stop,
          std::clamp<uint64_t>(kMostSetsBetweenPolls / sets, 1, kMostStepsBetweenPolls)};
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
  StopPolls greedy_polls = GreedyPolls(settings);
  while (moves.Blocks().size() < static_cast<size_t>(block_count) && moves.UncoveredCount() > 0) {
    if (greedy_polls.Stop()) break;
    moves.AddGreedyBlock();
  }
  outcome.blocks = moves.Blocks();
  outcome.uncovered = moves.UncoveredCount();
  if (settings.on_better) settings.on_better(outcome.uncovered);
  StopPolls polls = AnnealingPolls(settings, moves);
  uint64_t step = 0;
  while (step < settings.steps && moves.UncoveredCount() > 0) {
    if (polls.Stop()) {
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
  StopPolls greedy_polls = GreedyPolls(settings);
  while (moves.UncoveredCount() > 0) {
    if (moves.Blocks().size() >= static_cast<size_t>(kMaxSearchBlocks)) {
      outcome.too_many_blocks = true;
      break;
    }
    if (greedy_polls.Stop()) {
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
  StopPolls polls = AnnealingPolls(settings, moves);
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
    if (polls.Stop()) {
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
