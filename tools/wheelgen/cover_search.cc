#include "wheelgen/cover_search.h"

#include <algorithm>
#include <bit>

#include "wheelgen/combinatorics.h"
#include "wheelgen/split_mix.h"

namespace wheelgen {

namespace {

constexpr int kMaxRight = 15;

uint64_t Bit(int point) { return uint64_t{1} << point; }

// Calls f(subset) for every `size`-subset of `mask`, as a mask.
template <typename F>
void ForEachSubset(uint64_t mask, int size, F&& f) {
  int points[kMaxSearchPoints];
  int count = 0;
  for (uint64_t rest = mask; rest != 0; rest &= rest - 1) points[count++] = std::countr_zero(rest);
  if (size > count || size < 0) return;
  int index[kMaxRight + 1];
  for (int i = 0; i < size; ++i) index[i] = i;
  while (true) {
    uint64_t subset = 0;
    for (int i = 0; i < size; ++i) subset |= Bit(points[index[i]]);
    f(subset);
    int i = size - 1;
    while (i >= 0 && index[i] == count - size + i) --i;
    if (i < 0) return;
    ++index[i];
    for (int j = i + 1; j < size; ++j) index[j] = index[j - 1] + 1;
  }
}

// The n-th set bit (0-based) of `mask`.
int NthPoint(uint64_t mask, int n) {
  for (; n > 0; --n) mask &= mask - 1;
  return std::countr_zero(mask);
}

int RandomPoint(uint64_t mask, SplitMix& rng) {
  return NthPoint(mask, static_cast<int>(rng.Below(std::popcount(mask))));
}

// The blocks and, for every m-set (by its colex rank), how many blocks cover it; the uncovered
// m-sets are also kept in a list so that one can be drawn at random.
struct CoverState {
  CoverProblem problem;
  uint64_t all_points = 0;
  std::vector<std::vector<uint64_t>> binomial;  // binomial[n][i] for the colex rank
  std::vector<uint64_t> blocks;
  std::vector<uint16_t> cover;
  std::vector<uint32_t> uncovered;
  std::vector<uint32_t> slot;  // rank -> position in `uncovered` + 1, 0 when covered
  std::vector<uint64_t> outside_subsets;  // scratch for one move

  explicit CoverState(const CoverProblem& p) : problem(p) {
    all_points = p.points == 64 ? ~uint64_t{0} : Bit(p.points) - 1;
    binomial.assign(p.points + 1, std::vector<uint64_t>(p.right + 2, 0));
    for (int n = 0; n <= p.points; ++n) {
      for (int i = 0; i <= p.right + 1; ++i) binomial[n][i] = Binomial(n, i);
    }
    const uint32_t sets = static_cast<uint32_t>(Binomial(p.points, p.right));
    cover.assign(sets, 0);
    uncovered.resize(sets);
    slot.resize(sets);
    for (uint32_t r = 0; r < sets; ++r) {
      uncovered[r] = r;
      slot[r] = r + 1;
    }
  }

  uint32_t Rank(uint64_t set) const {
    uint64_t rank = 0;
    for (int i = 1; set != 0; ++i, set &= set - 1) rank += binomial[std::countr_zero(set)][i];
    return static_cast<uint32_t>(rank);
  }

  uint64_t Unrank(uint32_t rank) const {
    uint64_t set = 0;
    uint64_t rest = rank;
    int top = problem.points - 1;
    for (int i = problem.right; i >= 1; --i) {
      while (binomial[top][i] > rest) --top;
      rest -= binomial[top][i];
      set |= Bit(top);
      --top;
    }
    return set;
  }

  void Cover(uint32_t rank) {
    if (cover[rank]++ == 0) {
      const uint32_t last = uncovered.back();
      uncovered[slot[rank] - 1] = last;
      slot[last] = slot[rank];
      uncovered.pop_back();
      slot[rank] = 0;
    }
  }
  void Uncover(uint32_t rank) {
    if (--cover[rank] == 0) {
      uncovered.push_back(rank);
      slot[rank] = static_cast<uint32_t>(uncovered.size());
    }
  }

  // Calls f(rank) for every m-set that `block` covers.
  template <typename F>
  void ForEachCovered(uint64_t block, F&& f) const {
    const int top = std::min(problem.block_size, problem.right);
    for (int inside = problem.win; inside <= top; ++inside) {
      ForEachSubset(block, inside, [&](uint64_t a) {
        ForEachSubset(all_points & ~block, problem.right - inside,
                      [&](uint64_t b) { f(Rank(a | b)); });
      });
    }
  }

  void AddBlock(uint64_t block) {
    blocks.push_back(block);
    ForEachCovered(block, [&](uint32_t rank) { Cover(rank); });
  }
  void RemoveBlock(size_t index) {
    ForEachCovered(blocks[index], [&](uint32_t rank) { Uncover(rank); });
    blocks[index] = blocks.back();
    blocks.pop_back();
  }
  int OnlyCoveredBy(uint64_t block) const {
    int count = 0;
    ForEachCovered(block, [&](uint32_t rank) { count += cover[rank] == 1; });
    return count;
  }

  // Swapping point `out` of a block for point `in` changes the cover of exactly the m-sets
  // that meet the rest of the block in t-1 points and hold one of the two: those holding `out`
  // lose this block, those holding `in` gain it. f(lost rank, gained rank) is called for each
  // such pair.
  template <typename F>
  void ForEachSwapChange(uint64_t block, int out, int in, F&& f) {
    const uint64_t rest = block & ~Bit(out);
    outside_subsets.clear();
    ForEachSubset(all_points & ~(block | Bit(in)), problem.right - problem.win,
                  [&](uint64_t u) { outside_subsets.push_back(u); });
    ForEachSubset(rest, problem.win - 1, [&](uint64_t t) {
      for (uint64_t u : outside_subsets) f(Rank(t | u | Bit(out)), Rank(t | u | Bit(in)));
    });
  }

  // Change in the number of uncovered m-sets if the swap were made.
  int SwapDelta(uint64_t block, int out, int in) {
    int delta = 0;
    ForEachSwapChange(block, out, in, [&](uint32_t lost, uint32_t gained) {
      delta += (cover[lost] == 1) - (cover[gained] == 0);
    });
    return delta;
  }

  void Swap(size_t index, int out, int in) {
    ForEachSwapChange(blocks[index], out, in, [&](uint32_t lost, uint32_t gained) {
      Uncover(lost);
      Cover(gained);
    });
    blocks[index] = (blocks[index] & ~Bit(out)) | Bit(in);
  }
};

// How many blocks the greedy start and the block drop weigh against each other.
constexpr int kCandidates = 4;

// A block for the uncovered m-set `set`: t of its points and the rest at random.
uint64_t BlockFor(const CoverState& state, uint64_t set, SplitMix& rng) {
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

// Adds blocks until every m-set is covered, each the best of a few made for random uncovered
// m-sets. False when the blocks would exceed what a wheel may hold.
bool GreedyStart(CoverState& state, SplitMix& rng) {
  while (!state.uncovered.empty()) {
    if (state.blocks.size() >= static_cast<size_t>(kMaxSearchBlocks)) return false;
    uint64_t best = 0;
    int best_gain = -1;
    for (int c = 0; c < kCandidates; ++c) {
      const uint64_t set = state.Unrank(state.uncovered[rng.Below(state.uncovered.size())]);
      const uint64_t block = BlockFor(state, set, rng);
      int gain = 0;
      state.ForEachCovered(block, [&](uint32_t rank) { gain += state.cover[rank] == 0; });
      if (gain > best_gain) {
        best = block;
        best_gain = gain;
      }
    }
    state.AddBlock(best);
  }
  return true;
}

// Drops, of a few blocks drawn at random, the one whose loss uncovers the fewest m-sets.
void DropOneBlock(CoverState& state, SplitMix& rng) {
  size_t weakest = 0;
  int weakest_count = -1;
  for (int c = 0; c < kCandidates; ++c) {
    const size_t b = rng.Below(state.blocks.size());
    const int count = state.OnlyCoveredBy(state.blocks[b]);
    if (weakest_count < 0 || count < weakest_count) {
      weakest = b;
      weakest_count = count;
    }
  }
  state.RemoveBlock(weakest);
}

// Acceptance of a worsening move of `delta` with probability q^delta, q a 32-bit fraction.
bool AcceptWorse(int delta, uint64_t q, SplitMix& rng) {
  uint64_t threshold = q;
  for (int i = 1; i < delta && threshold != 0; ++i) threshold = (threshold * q) >> 32;
  return rng.Next32() < threshold;
}

// One annealing move aimed at a random uncovered m-set: a block that meets it in t-1 points
// (any block when none does) swaps a point outside the set for one inside it.
void AnnealMove(CoverState& state, SplitMix& rng, uint64_t q) {
  const CoverProblem& p = state.problem;
  const uint64_t set = state.Unrank(state.uncovered[rng.Below(state.uncovered.size())]);
  size_t chosen = 0;
  uint64_t candidates = 0;
  for (size_t b = 0; b < state.blocks.size(); ++b) {
    if (std::popcount(state.blocks[b] & set) == p.win - 1 && rng.Below(++candidates) == 0) {
      chosen = b;
    }
  }
  if (candidates == 0) chosen = rng.Below(state.blocks.size());
  const uint64_t block = state.blocks[chosen];
  const int out = RandomPoint(block & ~set, rng);
  const int in = RandomPoint(set & ~block, rng);
  const int delta = state.SwapDelta(block, out, in);
  if (delta <= 0 || AcceptWorse(delta, q, rng)) state.Swap(chosen, out, in);
}

// Annealing schedule in 32-bit fractions: the chance of taking a move that uncovers one more
// m-set starts at kHot and is multiplied by kCooling every cooling period; below kCold it
// starts again from kHot.
constexpr uint64_t kHot = 0x40000000;        // 1/4
constexpr uint64_t kCold = 0x00100000;       // 1/4096
constexpr uint64_t kCooling = 0xFD70A3D7;    // 0.99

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

SearchOutcome FindCovering(const CoverProblem& problem, const SearchSettings& settings) {
  SearchOutcome outcome;
  CoverState state(problem);
  SplitMix rng{settings.seed};
  if (!GreedyStart(state, rng)) {
    outcome.too_many_blocks = true;
    return outcome;
  }
  outcome.greedy_blocks = static_cast<int>(state.blocks.size());
  outcome.blocks = state.blocks;
  const uint64_t lower_bound = CoveringLowerBound(problem);
  const uint64_t cooling_period = 64 + 4 * state.blocks.size();
  uint64_t q = kHot;
  uint64_t step = 0;
  while (step < settings.steps) {
    if (state.uncovered.empty()) {
      outcome.blocks = state.blocks;
      if (state.blocks.size() <= lower_bound) break;
      DropOneBlock(state, rng);
      ++step;
      continue;
    }
    if (step % 256 == 0 && settings.should_stop && settings.should_stop()) break;
    AnnealMove(state, rng, q);
    if (++step % cooling_period == 0) {
      q = (q * kCooling) >> 32;
      if (q < kCold) q = kHot;
    }
  }
  if (state.uncovered.empty() && state.blocks.size() < outcome.blocks.size()) {
    outcome.blocks = state.blocks;
  }
  outcome.steps_used = step;
  return outcome;
}

}  // namespace wheelgen
