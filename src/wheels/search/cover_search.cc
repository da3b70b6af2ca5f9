#include "wheels/search/cover_search.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "platform/split_mix.h"
#include "wheellib/combinations.h"
#include "wheels/core/point_sets.h"
#include "wheels/core/stop_polls.h"

using wheellib::Binomial;

namespace wheels {

namespace {

constexpr int kMaxRight = 15;

// An index of the blocks by their (t-1)-subsets is kept when it has at most this many lists.
constexpr uint64_t kMaxHolderLists = 2'000'000;

// The n-th set bit (0-based) of `mask`.
int NthPoint(uint64_t mask, int n) {
  for (; n > 0; --n) mask &= mask - 1;
  return std::countr_zero(mask);
}

int RandomPoint(uint64_t mask, platform::SplitMix& rng) {
  return NthPoint(mask, static_cast<int>(rng.Below(std::popcount(mask))));
}

// The blocks and, for every m-set (by its colex rank), how many blocks cover it and the sum of
// their ids, which names the one block that covers it alone when the count is 1; so each
// block knows how many m-sets only it covers, and the weakest block is found by counting.
// The uncovered m-sets are in a list that can lose any member in constant time. The blocks
// are also indexed by their (t-1)-subsets, so that the blocks one point away from covering an
// uncovered m-set are found without looking at the others.
//
// Moving one point of a block changes the cover of exactly the m-sets that meet the rest of
// the block in t-1 points and hold one of the two points: those holding the point that leaves
// lose the block, those holding the point that comes gain it. The cost change of a move is
// counted over those sets alone (or, while few m-sets are uncovered, over the uncovered list).
struct CoverState {
  CoverProblem problem;
  uint64_t all_points = 0;
  SubsetRanks ranks;
  std::vector<uint64_t> blocks;      // a block's index is its id
  std::vector<uint32_t> only_count;  // per block
  std::vector<uint16_t> cover;
  std::vector<uint32_t> owner_sum;
  std::vector<uint32_t> slot;  // rank -> position + 1 in the uncovered list, or 0
  std::vector<uint32_t> uncovered_ranks;
  std::vector<uint64_t> uncovered_masks;
  bool indexed = false;
  std::vector<std::vector<uint32_t>> holders;  // per (t-1)-set rank: the blocks holding it
  uint64_t sets_per_swap = 0;                  // m-sets that gain (or lose) a block in one move
  uint64_t sets_per_block = 0;  // m-sets one block covers: the work of adding or removing it

  // The state of no blocks; `ready` is false when `should_stop` ended the making of its tables
  // (hundreds of megabytes for the largest problems, which take a second to fill).
  explicit CoverState(const CoverProblem& p, const std::function<bool()>& should_stop = {})
      : problem(p), ranks(p.points, std::max(p.right, p.block_size) + 1) {
    all_points = AllPoints(p.points);
    const uint64_t lists = Binomial(p.points, p.win - 1);
    indexed = lists <= kMaxHolderLists;
    if (indexed) holders.resize(lists);
    sets_per_swap = Binomial(p.block_size - 1, p.win - 1) *
                    Binomial(p.points - p.block_size - 1, p.right - p.win);
    sets_per_block = SetsMeeting(p.points, p.block_size, p.right, p.win);
    ready = Clear(should_stop);
  }
  bool ready = false;

  // No blocks, every m-set uncovered (listed in rank order), as when the state was made; the
  // memory of the tables is kept, so that a search lays other blocks without a second state.
  // False (the state unusable) when `should_stop` said to stop first.
  bool Clear(const std::function<bool()>& should_stop = {}) {
    constexpr uint32_t kSetsBetweenPolls = 1 << 20;
    const uint32_t sets = static_cast<uint32_t>(Binomial(problem.points, problem.right));
    blocks.clear();
    only_count.clear();
    for (auto& list : holders) list.clear();
    cover.clear();
    owner_sum.clear();
    slot.clear();
    uncovered_ranks.clear();
    uncovered_masks.clear();
    cover.reserve(sets);
    owner_sum.reserve(sets);
    slot.reserve(sets);
    uncovered_ranks.reserve(sets);
    uncovered_masks.reserve(sets);
    uint64_t set = Bit(problem.right) - 1;
    for (uint32_t r = 0; r < sets; ++r, set = NextSetOfSize(set)) {
      if (r % kSetsBetweenPolls == kSetsBetweenPolls - 1 && should_stop && should_stop()) {
        return false;
      }
      cover.push_back(0);
      owner_sum.push_back(0);
      slot.push_back(0);
      Enlist(r, set);
    }
    return true;
  }

  uint32_t Rank(uint64_t set) const { return static_cast<uint32_t>(ranks.Rank(set)); }
  uint64_t Unrank(uint32_t rank) const { return ranks.Unrank(rank, problem.right); }

  size_t UncoveredCount() const { return uncovered_ranks.size(); }

  void Enlist(uint32_t rank, uint64_t mask) {
    uncovered_ranks.push_back(rank);
    uncovered_masks.push_back(mask);
    slot[rank] = static_cast<uint32_t>(uncovered_ranks.size());
  }
  void Delist(uint32_t rank) {
    const uint32_t at = slot[rank] - 1;
    const uint32_t last = uncovered_ranks.back();
    uncovered_ranks[at] = last;
    uncovered_masks[at] = uncovered_masks.back();
    slot[last] = at + 1;
    uncovered_ranks.pop_back();
    uncovered_masks.pop_back();
    slot[rank] = 0;
  }

  void Cover(uint32_t rank, uint32_t id) {
    const uint16_t before = cover[rank]++;
    if (before == 0) {
      Delist(rank);
      ++only_count[id];
    } else if (before == 1) {
      --only_count[owner_sum[rank]];
    }
    owner_sum[rank] += id;
  }
  void Uncover(uint32_t rank, uint64_t mask, uint32_t id) {
    owner_sum[rank] -= id;
    const uint16_t after = --cover[rank];
    if (after == 0) {
      Enlist(rank, mask);
      --only_count[id];
    } else if (after == 1) {
      ++only_count[owner_sum[rank]];
    }
  }

  // Calls f(mask) for every m-set that `block` covers.
  template <typename F>
  void ForEachCovered(uint64_t block, F&& f) const {
    const int top = std::min(problem.block_size, problem.right);
    for (int inside = problem.win; inside <= top; ++inside) {
      ForEachSubset(block, inside, [&](uint64_t a) {
        ForEachSubset(all_points & ~block, problem.right - inside, [&](uint64_t b) { f(a | b); });
      });
    }
  }

  // Calls f(mask) for every m-set that meets `rest` in t-1 points, holds `point` and lies
  // otherwise outside `outside`: the sets a move of one point changes.
  template <typename F>
  void ForEachMoved(uint64_t rest, int point, uint64_t outside, F&& f) const {
    ForEachSubset(all_points & ~outside, problem.right - problem.win, [&](uint64_t u) {
      ForEachSubset(rest, problem.win - 1, [&](uint64_t t) { f(t | u | Bit(point)); });
    });
  }

  void Hold(uint64_t subset, uint32_t id) { holders[Rank(subset)].push_back(id); }
  void Release(uint64_t subset, uint32_t id) {
    std::vector<uint32_t>& list = holders[Rank(subset)];
    *std::find(list.begin(), list.end(), id) = list.back();
    list.pop_back();
  }
  void Rename(uint64_t subset, uint32_t from, uint32_t to) {
    std::vector<uint32_t>& list = holders[Rank(subset)];
    *std::find(list.begin(), list.end(), from) = to;
  }

  void AddBlock(uint64_t block) {
    const uint32_t id = static_cast<uint32_t>(blocks.size());
    blocks.push_back(block);
    only_count.push_back(0);
    ForEachCovered(block, [&](uint64_t set) { Cover(Rank(set), id); });
    if (indexed) ForEachSubset(block, problem.win - 1, [&](uint64_t s) { Hold(s, id); });
  }

  // The last block takes the freed id.
  void RemoveBlock(uint32_t id) {
    const uint32_t last = static_cast<uint32_t>(blocks.size() - 1);
    const uint64_t block = blocks[id];
    ForEachCovered(block, [&](uint64_t set) { Uncover(Rank(set), set, id); });
    if (indexed) ForEachSubset(block, problem.win - 1, [&](uint64_t s) { Release(s, id); });
    if (id != last) {
      const uint64_t moved = blocks[last];
      ForEachCovered(moved, [&](uint64_t set) { owner_sum[Rank(set)] += id - last; });
      if (indexed) ForEachSubset(moved, problem.win - 1, [&](uint64_t s) { Rename(s, last, id); });
      blocks[id] = moved;
      only_count[id] = only_count[last];
    }
    blocks.pop_back();
    only_count.pop_back();
  }

  // Change in the number of uncovered m-sets if point `out` of block `id` gave way to `in`.
  int SwapDelta(uint32_t id, int out, int in) const {
    const uint64_t block = blocks[id];
    const uint64_t rest = block & ~Bit(out);
    const uint64_t outside = block | Bit(in);
    int delta = 0;
    ForEachMoved(rest, out, outside, [&](uint64_t set) { delta += cover[Rank(set)] == 1; });
    if (UncoveredCount() < sets_per_swap) {
      const int need = problem.win - 1;
      for (uint64_t mask : uncovered_masks) {
        delta -= (mask & Bit(in)) != 0 && std::popcount(mask & rest) == need;
      }
    } else {
      ForEachMoved(rest, in, outside, [&](uint64_t set) { delta -= cover[Rank(set)] == 0; });
    }
    return delta;
  }

  void Swap(uint32_t id, int out, int in) {
    const uint64_t block = blocks[id];
    const uint64_t rest = block & ~Bit(out);
    const uint64_t outside = block | Bit(in);
    ForEachMoved(rest, out, outside, [&](uint64_t set) { Uncover(Rank(set), set, id); });
    ForEachMoved(rest, in, outside, [&](uint64_t set) { Cover(Rank(set), id); });
    if (indexed) {
      ForEachSubset(rest, problem.win - 2, [&](uint64_t s) {
        Release(s | Bit(out), id);
        Hold(s | Bit(in), id);
      });
    }
    blocks[id] = rest | Bit(in);
  }

  // Calls f(id) for every block that meets the uncovered m-set `set` in t-1 points. Every
  // block that holds a (t-1)-subset of it meets it in exactly t-1 points (t would cover it),
  // so each is called once.
  template <typename F>
  void ForEachBlockNextTo(uint64_t set, F&& f) const {
    const int need = problem.win - 1;
    if (!indexed) {
      for (uint32_t b = 0; b < blocks.size(); ++b) {
        if (std::popcount(blocks[b] & set) == need) f(b);
      }
      return;
    }
    ForEachSubset(set, need, [&](uint64_t subset) {
      for (uint32_t b : holders[Rank(subset)]) f(b);
    });
  }

  // A block from `first` on that meets the uncovered m-set `set` in t-1 points, chosen evenly
  // among them; `blocks.size()` when there is none.
  uint32_t BlockNextTo(uint64_t set, platform::SplitMix& rng, uint32_t first = 0) const {
    uint32_t chosen = static_cast<uint32_t>(blocks.size());
    uint64_t candidates = 0;
    if (!indexed || first > 0) {
      ForEachBlockNextTo(set, [&](uint32_t b) {
        if (b >= first && rng.Below(++candidates) == 0) chosen = b;
      });
      return chosen;
    }
    // A whole list at a time: the list is taken with the chance of its share of the blocks
    // seen so far, then a block of it evenly.
    ForEachSubset(set, problem.win - 1, [&](uint64_t subset) {
      const std::vector<uint32_t>& list = holders[Rank(subset)];
      if (list.empty()) return;
      candidates += list.size();
      if (rng.Below(candidates) < list.size()) chosen = list[rng.Below(list.size())];
    });
    return chosen;
  }
};

// How many blocks the greedy start weighs against each other; one only when a block covers
// so many m-sets that weighing would cost more than it gains.
constexpr int kCandidates = 4;
constexpr uint64_t kMostSetsToWeigh = 20000;

// A block for the uncovered m-set `set`: t of its points and the rest at random.
uint64_t BlockFor(const CoverState& state, uint64_t set, platform::SplitMix& rng) {
  uint64_t block = 0;
  for (int i = 0; i < state.problem.win; ++i) {
    const int point = RandomPoint(set, rng);
    block |= Bit(point);
    set &= ~Bit(point);
  }
  while (std::popcount(block) < state.problem.block_size) {
    block |= Bit(RandomPoint(state.all_points & ~block, rng));
  }
  return block;
}

int GreedyCandidates(const CoverProblem& p) {
  return SetsMeeting(p.points, p.block_size, p.right, p.win) <= kMostSetsToWeigh ? kCandidates : 1;
}

// The m-sets the greedy start weighs for one block: those of each candidate, and those the
// block chosen then covers.
uint64_t GreedySetsPerBlock(const CoverState& state, int candidates) {
  return state.sets_per_block * (candidates > 1 ? candidates + 1 : 1);
}

// The greedy start's next block: the best of `candidates` made for random uncovered m-sets.
uint64_t GreedyBlock(const CoverState& state, platform::SplitMix& rng, int candidates) {
  uint64_t best = 0;
  int best_gain = -1;
  for (int c = 0; c < candidates; ++c) {
    const uint64_t set = state.uncovered_masks[rng.Below(state.UncoveredCount())];
    const uint64_t block = BlockFor(state, set, rng);
    int gain = 0;
    if (candidates > 1) {
      state.ForEachCovered(block, [&](uint64_t m) { gain += state.cover[state.Rank(m)] == 0; });
    }
    if (gain > best_gain) {
      best = block;
      best_gain = gain;
    }
  }
  return best;
}

// Adds blocks until every m-set is covered; stops when the blocks would exceed what a wheel may
// hold or when `polls` says.
GreedyEnd GreedyStart(CoverState& state, platform::SplitMix& rng, int candidates,
                      StopPolls& polls) {
  while (state.UncoveredCount() > 0) {
    if (state.blocks.size() >= static_cast<size_t>(kMaxSearchBlocks)) {
      return GreedyEnd::kTooManyBlocks;
    }
    if (polls.Stop(GreedySetsPerBlock(state, candidates))) return GreedyEnd::kStopped;
    state.AddBlock(GreedyBlock(state, rng, candidates));
  }
  return GreedyEnd::kCovered;
}

// Drops the block from `first` on whose loss uncovers the fewest m-sets (the first such block on
// a tie), whose id the last block takes; returns that id.
uint32_t DropOneBlock(CoverState& state, uint32_t first = 0) {
  uint32_t weakest = first;
  for (uint32_t id = first + 1; id < state.blocks.size(); ++id) {
    if (state.only_count[id] < state.only_count[weakest]) weakest = id;
  }
  state.RemoveBlock(weakest);
  return weakest;
}

struct Move {
  uint32_t block = 0;
  int out = 0;
  int in = 0;
};

// Any block from `first` on, a point of it outside `set` for one of `set` outside it.
Move RandomMoveToward(const CoverState& state, uint64_t set, platform::SplitMix& rng,
                      uint32_t first = 0) {
  const uint32_t id = first + static_cast<uint32_t>(rng.Below(state.blocks.size() - first));
  const uint64_t block = state.blocks[id];
  return {id, RandomPoint(block & ~set, rng), RandomPoint(set & ~block, rng)};
}

// Simulated annealing: a move aimed at a random uncovered m-set (a block that meets it in t-1
// points swaps a point outside the set for one inside it) is taken when it uncovers no more
// m-sets than it covers, and otherwise with probability q^delta, q a 32-bit fraction that
// cools from kHot to kCold by kCooling every cooling period and then starts again.
struct Annealing {
  static constexpr uint64_t kHot = 0x10000000;      // 1/16
  static constexpr uint64_t kCold = 0x00400000;     // 1/1024
  static constexpr uint64_t kCooling = 0xFD70A3D7;  // 0.99

  uint64_t q = kHot;
  uint64_t cooling_period = 0;

  explicit Annealing(size_t blocks) : cooling_period(256 + blocks / 2) {}

  static bool AcceptWorse(int delta, uint64_t q, platform::SplitMix& rng) {
    uint64_t threshold = q;
    for (int i = 1; i < delta && threshold != 0; ++i) threshold = (threshold * q) >> 32;
    return rng.Next32() < threshold;
  }

  // Only the blocks from `first` on move.
  void Step(CoverState& state, platform::SplitMix& rng, uint64_t step, uint32_t first = 0) {
    const uint64_t set = state.uncovered_masks[rng.Below(state.UncoveredCount())];
    const uint32_t id = state.BlockNextTo(set, rng, first);
    Move move;
    if (id == state.blocks.size()) {
      move = RandomMoveToward(state, set, rng, first);
    } else {
      const uint64_t block = state.blocks[id];
      move = {id, RandomPoint(block & ~set, rng), RandomPoint(set & ~block, rng)};
    }
    const int delta = state.SwapDelta(move.block, move.out, move.in);
    if (delta <= 0 || AcceptWorse(delta, q, rng)) state.Swap(move.block, move.out, move.in);
    if (step % cooling_period == 0) {
      q = (q * kCooling) >> 32;
      if (q < kCold) q = kHot;
    }
  }
};

// Weighted local search, for designs small enough to weigh every move that covers a given
// m-set: each m-set carries a weight (1 at first); a step takes a random uncovered m-set and
// makes the best of the moves that cover it by the weights of the m-sets it covers and
// uncovers, never changing a block changed in the last kTenure steps. When no move gains,
// every uncovered m-set weighs one more, so that the m-sets that stay uncovered pull harder
// until the blocks give way.
struct WeightedSearch {
  static constexpr uint64_t kTenure = 3;

  std::vector<uint32_t> weight;
  std::vector<uint64_t> changed_at;  // per block: the step that last changed it, 0 for none
  std::vector<Move> moves;

  WeightedSearch(size_t sets, size_t blocks) : weight(sets, 1), changed_at(blocks, 0) {}

  // The weights of the uncovered m-sets the move covers less those of the m-sets it uncovers.
  int64_t Score(const CoverState& state, const Move& move) const {
    const uint64_t block = state.blocks[move.block];
    const uint64_t rest = block & ~Bit(move.out);
    const uint64_t outside = block | Bit(move.in);
    int64_t score = 0;
    state.ForEachMoved(rest, move.out, outside, [&](uint64_t set) {
      const uint32_t rank = state.Rank(set);
      if (state.cover[rank] == 1) score -= weight[rank];
    });
    state.ForEachMoved(rest, move.in, outside, [&](uint64_t set) {
      const uint32_t rank = state.Rank(set);
      if (state.cover[rank] == 0) score += weight[rank];
    });
    return score;
  }

  // Returns the moves weighed (at least 1): the step budget counts them, so that a budget
  // costs about the same time whichever search spends it.
  uint64_t Step(CoverState& state, platform::SplitMix& rng, uint64_t step) {
    const uint64_t set = state.uncovered_masks[rng.Below(state.UncoveredCount())];
    moves.clear();
    state.ForEachBlockNextTo(set, [&](uint32_t id) {
      if (changed_at[id] != 0 && step - changed_at[id] < kTenure) return;
      const uint64_t block = state.blocks[id];
      for (uint64_t outs = block & ~set; outs != 0; outs &= outs - 1) {
        for (uint64_t ins = set & ~block; ins != 0; ins &= ins - 1) {
          moves.push_back({id, std::countr_zero(outs), std::countr_zero(ins)});
        }
      }
    });
    Move chosen;
    int64_t best = 0;
    if (moves.empty()) {
      chosen = RandomMoveToward(state, set, rng);
    } else {
      best = INT64_MIN;
      uint64_t ties = 0;
      for (const Move& move : moves) {
        const int64_t score = Score(state, move);
        if (score > best) {
          best = score;
          ties = 1;
          chosen = move;
        } else if (score == best && rng.Below(++ties) == 0) {
          chosen = move;
        }
      }
    }
    if (best <= 0) {
      for (uint32_t rank : state.uncovered_ranks) ++weight[rank];
    }
    state.Swap(chosen.block, chosen.out, chosen.in);
    changed_at[chosen.block] = step;
    return std::max<uint64_t>(moves.size(), 1);
  }

  // The block `dropped` is gone and block `last` took its id.
  void Forget(uint32_t dropped, uint32_t last) {
    changed_at[dropped] = changed_at[last];
    changed_at.pop_back();
  }
};

// The weighted search weighs every move that covers an m-set, which pays on small designs (few
// blocks, few m-sets changed by a move) once annealing has brought them near their least size;
// larger ones anneal throughout.
constexpr size_t kMostBlocksToWeigh = 150;
constexpr uint64_t kMostSetsPerSwapToWeigh = 64;

bool WeighMoves(const CoverState& state) {
  return state.indexed && state.blocks.size() <= kMostBlocksToWeigh &&
         state.sets_per_swap <= kMostSetsPerSwapToWeigh;
}

// The local search of FindCovering: annealing, and for small designs the weighted search over
// the second half of the budget.
struct FewestBlocksSearch {
  CoverState& state;
  platform::SplitMix& rng;
  uint64_t weigh_from = 0;  // the step from which a small design weighs its moves
  bool weighted = false;
  Annealing annealing;
  std::optional<WeightedSearch> weighing;
  uint64_t polls = 0;  // steps of either search since the start

  FewestBlocksSearch(CoverState& s, platform::SplitMix& r, uint64_t steps)
      : state(s),
        rng(r),
        weigh_from(steps / 2),
        weighted(WeighMoves(s)),
        annealing(s.blocks.size()) {}

  uint64_t Step(uint64_t step) {
    ++polls;
    if (weighted && !weighing && step >= weigh_from) {
      weighing.emplace(state.cover.size(), state.blocks.size());
    }
    if (weighing) return weighing->Step(state, rng, polls);
    annealing.Step(state, rng, step + 1);
    return 1;
  }
  void Forget(uint32_t dropped, uint32_t last) {
    if (weighing) weighing->Forget(dropped, last);
  }
};

// The drop-and-anneal loop of the searches for the fewest blocks. While the step budget lasts:
// each time every m-set is covered, `keep` is told when fewer movable blocks (those from
// `first` on) cover everything than last time, and the weakest of them is dropped, until
// `fewest` are left; otherwise the local search moves the blocks (local.Step(step) returns the
// steps it spent, local.Forget(dropped, last) hears that block `last` took the id of the block
// dropped). Each drop counts one step.
template <typename LocalSearch, typename Keep>
ShrinkEnd DropAndAnneal(CoverState& state, uint32_t first, uint64_t fewest, uint64_t steps,
                        StopPolls& polls, LocalSearch& local, Keep&& keep) {
  size_t kept = state.blocks.size() - first;
  ShrinkEnd end;
  uint64_t& step = end.steps_used;
  while (step < steps) {
    if (state.UncoveredCount() == 0) {
      const size_t movable = state.blocks.size() - first;
      if (movable < kept) {
        kept = movable;
        keep();
      }
      if (movable <= fewest) break;
      if (polls.Stop(state.sets_per_block)) {
        end.stopped_early = true;
        break;
      }
      const uint32_t last = static_cast<uint32_t>(state.blocks.size() - 1);
      local.Forget(DropOneBlock(state, first), last);
      ++step;
      continue;
    }
    if (polls.Stop(state.sets_per_swap)) {
      end.stopped_early = true;
      break;
    }
    step += local.Step(step);
  }
  return end;
}

}  // namespace

std::string CheckCoverProblem(const CoverProblem& p) {
  if (p.points < 1 || p.points > kMaxSearchPoints) {
    return "the search handles 1..64 numbers besides the power numbers";
  }
  if (p.block_size < 1 || p.block_size > p.points) return "the games do not fit the numbers";
  if (p.win < 1 || p.win > p.block_size || p.right < p.win || p.right > p.points ||
      p.right > kMaxRight) {
    return "the guarantee does not fit the games and numbers";
  }
  if (Binomial(p.points, p.right) > kMaxRightSets) {
    return std::to_string(Binomial(p.points, p.right)) + " sets of " + std::to_string(p.right) +
           " drawn numbers are more than the search can keep track of (" +
           std::to_string(kMaxRightSets) + ")";
  }
  return "";
}

uint64_t CoveringLowerBound(const CoverProblem& p) {
  if (p.right != p.win) return 1;
  uint64_t bound = 1;
  for (int i = p.win - 1; i >= 0; --i) {
    const uint64_t v = p.points - i;
    const uint64_t k = p.block_size - i;
    bound = (v * bound + k - 1) / k;
  }
  return bound;
}

std::vector<uint64_t> SplitStart(const CoverProblem& p, const SearchSettings& settings) {
  const int first = p.points / 2;
  const int second = p.points - first;
  if (p.right == p.win || p.right < 2 * p.win - 1 || first < p.block_size) return {};
  SearchSettings half = settings;
  half.steps = std::min(settings.steps, kSplitHalfSteps);
  half.on_better = nullptr;
  half.start.clear();
  std::vector<uint64_t> blocks;
  for (const auto& [offset, size] : {std::pair{0, first}, std::pair{first, second}}) {
    const SearchOutcome found = FindCovering({size, p.block_size, p.win, p.win}, half);
    if (found.blocks.empty()) return {};
    for (uint64_t block : found.blocks) blocks.push_back(block << offset);
  }
  return blocks;
}

SearchOutcome FindCovering(const CoverProblem& problem, const SearchSettings& settings) {
  SearchOutcome outcome;
  CoverState state(problem, settings.should_stop);
  if (!state.ready) {
    outcome.stopped_early = true;
    return outcome;
  }
  platform::SplitMix rng{settings.seed};
  bool started = false;
  if (settings.keep_start && !settings.start.empty()) {
    for (uint64_t block : settings.start) state.AddBlock(block);
    started = state.UncoveredCount() == 0;
    if (!started) state.Clear();
  }
  if (!started) {
    StopPolls greedy_polls(settings.should_stop);
    const GreedyEnd greedy = GreedyStart(state, rng, GreedyCandidates(problem), greedy_polls);
    if (greedy != GreedyEnd::kCovered) {
      outcome.too_many_blocks = greedy == GreedyEnd::kTooManyBlocks;
      outcome.stopped_early = greedy == GreedyEnd::kStopped;
      return outcome;
    }
    outcome.greedy_blocks = static_cast<int>(state.blocks.size());
    if (!settings.start.empty() && settings.start.size() < state.blocks.size()) {
      // One state at a time (it may take hundreds of megabytes): the greedy blocks are laid
      // again, in their order, only when the start does not cover everything.
      const std::vector<uint64_t> greedy_blocks = state.blocks;
      state.Clear();
      for (uint64_t block : settings.start) state.AddBlock(block);
      if (state.UncoveredCount() != 0) {
        state.Clear();
        for (uint64_t block : greedy_blocks) state.AddBlock(block);
      }
    }
  }
  outcome.blocks = state.blocks;
  if (settings.on_better) settings.on_better(static_cast<int>(state.blocks.size()));
  // Small designs anneal for the first half of the budget and weigh their moves for the rest.
  FewestBlocksSearch local(state, rng, settings.steps);
  StopPolls stop_polls(settings.should_stop);
  const ShrinkEnd end =
      DropAndAnneal(state, 0, CoveringLowerBound(problem), settings.steps, stop_polls, local, [&] {
        if (settings.on_better) settings.on_better(static_cast<int>(state.blocks.size()));
        outcome.blocks = state.blocks;
      });
  // The budget may end on the step that covered everything with fewer blocks.
  if (state.UncoveredCount() == 0 && state.blocks.size() < outcome.blocks.size()) {
    outcome.blocks = state.blocks;
  }
  outcome.steps_used = end.steps_used;
  outcome.stopped_early = end.stopped_early;
  return outcome;
}

struct CoverMoves::State {
  State(const CoverProblem& problem, uint64_t seed, const std::function<bool()>& should_stop)
      : cover(problem, should_stop), rng{seed}, candidates(GreedyCandidates(problem)) {}

  CoverState cover;
  platform::SplitMix rng;
  int candidates = 1;
  uint32_t fixed = 0;
  std::optional<Annealing> annealing;
  uint64_t step = 0;
};

CoverMoves::CoverMoves(const CoverProblem& problem, uint64_t seed,
                       const std::function<bool()>& should_stop)
    : state_(std::make_unique<State>(problem, seed, should_stop)) {}
bool CoverMoves::Ready() const { return state_->cover.ready; }
CoverMoves::~CoverMoves() = default;

void CoverMoves::AddBlock(uint64_t block) { state_->cover.AddBlock(block); }
void CoverMoves::AddGreedyBlock() {
  AddBlock(GreedyBlock(state_->cover, state_->rng, state_->candidates));
}
GreedyEnd CoverMoves::CoverGreedily(StopPolls& polls) {
  return GreedyStart(state_->cover, state_->rng, state_->candidates, polls);
}
void CoverMoves::FixBlocks() { state_->fixed = static_cast<uint32_t>(state_->cover.blocks.size()); }
void CoverMoves::Anneal() {
  // The annealing cools by the count of its own steps, made when it first steps.
  if (!state_->annealing) state_->annealing.emplace(state_->cover.blocks.size());
  state_->annealing->Step(state_->cover, state_->rng, ++state_->step, state_->fixed);
}
ShrinkEnd CoverMoves::Shrink(uint64_t steps, uint64_t fewest, StopPolls& polls,
                             const std::function<void()>& on_smaller) {
  struct Annealer {
    CoverMoves& moves;
    uint64_t Step(uint64_t) {
      moves.Anneal();
      return 1;
    }
    void Forget(uint32_t, uint32_t) {}
  } annealer{*this};
  return DropAndAnneal(state_->cover, state_->fixed, fewest, steps, polls, annealer, on_smaller);
}
uint64_t CoverMoves::UncoveredCount() const { return state_->cover.UncoveredCount(); }
uint64_t CoverMoves::SetsPerMove() const { return state_->cover.sets_per_swap; }
uint64_t CoverMoves::SetsPerGreedyBlock() const {
  return GreedySetsPerBlock(state_->cover, state_->candidates);
}
const std::vector<uint64_t>& CoverMoves::Blocks() const { return state_->cover.blocks; }
size_t CoverMoves::FixedCount() const { return state_->fixed; }

}  // namespace wheels
