// The search for a small set of blocks (games) of k points out of v such that every m-set of
// points meets some block in at least t points: a covering design C(v,k,t) when m = t, a lotto
// design L(v,k,m,t) otherwise. A randomised greedy start is followed by a local search over a
// fixed number of blocks with the number of uncovered m-sets as its cost, each move changing
// one point of one block, its cost change counted from a per-m-set cover count; each time the
// cost reaches 0 the solution is kept and the weakest block is dropped, so the design keeps
// shrinking until the step budget runs out. The local search is simulated annealing; small
// designs spend the second half of their budget on a weighted search that weighs every move
// toward an uncovered m-set (see cover_search.cc).
//
// Every random choice comes from a seeded splitmix64 and both searches use integer arithmetic
// only, so a seed and a budget give the same design on any machine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wheellib/wheel_limits.h"
#include "wheels/core/stop_polls.h"

namespace wheels {

struct CoverProblem {
  int points = 0;      // v
  int block_size = 0;  // k
  int win = 0;         // t
  int right = 0;       // m
};

inline constexpr int kMaxSearchPoints = 64;
inline constexpr uint64_t kMaxRightSets = 20'000'000;
inline constexpr int kMaxSearchBlocks = wheellib::kMaxGames;  // no wheel has more games

struct SearchSettings {
  uint64_t seed = 1;
  uint64_t steps = 0;                 // moves weighed (one per annealing step), and blocks dropped
  std::function<bool()> should_stop;  // polled every few thousandths of a second when set
  // Told the games of the first complete wheel and of every smaller one found after it.
  std::function<void(int blocks)> on_better = nullptr;
  // A complete design to start from instead of the greedy start, when it has fewer blocks.
  std::vector<uint64_t> start;
  // Start from `start` (when it is complete) whatever its size, with no greedy start: the
  // search then only polishes it.
  bool keep_start = false;
};

struct SearchOutcome {
  std::vector<uint64_t> blocks;  // bit i set: point i (0-based) is in the block
  int greedy_blocks = 0;         // 0 when the search kept its start
  uint64_t steps_used = 0;
  bool too_many_blocks = false;  // the greedy start went past kMaxSearchBlocks
  bool stopped_early = false;    // should_stop ended the search before its budget was spent
};

// Why the problem cannot be searched, in words; empty when it can.
std::string CheckCoverProblem(const CoverProblem& problem);

// The Schoenheim lower bound for a covering design (m = t); 1 for other problems.
uint64_t CoveringLowerBound(const CoverProblem& problem);

// `problem` must pass CheckCoverProblem. `blocks` is empty when the search was stopped before
// its greedy start had covered everything.
SearchOutcome FindCovering(const CoverProblem& problem, const SearchSettings& settings);

// A start for a lotto design whose m drawn points always put w of them into one of two halves
// of the points (m >= 2w - 1): a covering C(half, k, w) of each half, each searched with
// `settings` (its step budget at most kSplitHalfSteps). Empty when the problem does not split.
inline constexpr uint64_t kSplitHalfSteps = 1'000'000;
std::vector<uint64_t> SplitStart(const CoverProblem& problem, const SearchSettings& settings);

// How a greedy start ended: everything covered, or stopped before because the blocks would
// exceed kMaxSearchBlocks or the polls said to stop.
enum class GreedyEnd { kCovered, kTooManyBlocks, kStopped };

// How the drop-and-anneal loop ended.
struct ShrinkEnd {
  uint64_t steps_used = 0;
  bool stopped_early = false;  // the polls said to stop before the budget was spent
};

// The search's state and moves, for searches of other shapes: a fixed number of blocks, or
// blocks that must stay. Blocks are added one by one; those added before FixBlocks never move
// nor drop. The m-sets to cover must fit the search (CheckCoverProblem).
class CoverMoves {
 public:
  // Ready() is false when `should_stop`, asked while the tables are made, said to stop: the
  // moves must not be used then.
  CoverMoves(const CoverProblem& problem, uint64_t seed,
             const std::function<bool()>& should_stop = {});
  ~CoverMoves();
  bool Ready() const;
  CoverMoves(const CoverMoves&) = delete;
  CoverMoves& operator=(const CoverMoves&) = delete;

  void AddBlock(uint64_t block);
  // The greedy start's next block; some m-set must be uncovered.
  void AddGreedyBlock();
  // Adds greedy blocks until every m-set is covered, as the search for the fewest blocks starts.
  GreedyEnd CoverGreedily(StopPolls& polls);
  void FixBlocks();
  // One annealing step of the search: a movable block moves a point toward a random uncovered
  // m-set; some m-set must be uncovered and some block movable.
  void Anneal();
  // The loop of the search for the fewest blocks on the movable blocks, with annealing as its
  // local search: while `steps` last, each time every m-set is covered `on_smaller` is told
  // when fewer movable blocks than before cover everything, and the weakest movable block (the
  // one whose loss uncovers the fewest m-sets) drops, until `fewest` are left; otherwise the
  // blocks anneal a step. A drop counts one step.
  ShrinkEnd Shrink(uint64_t steps, uint64_t fewest, StopPolls& polls,
                   const std::function<void()>& on_smaller);

  uint64_t UncoveredCount() const;
  // The m-sets whose cover one move of one point changes: the work of an annealing step.
  uint64_t SetsPerMove() const;
  // The work of adding a greedy block.
  uint64_t SetsPerGreedyBlock() const;
  const std::vector<uint64_t>& Blocks() const;  // the fixed ones first
  size_t FixedCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace wheels
