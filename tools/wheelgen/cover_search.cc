#include "wheelgen/cover_search.h"

#include <algorithm>
#include <bit>

#include "wheellib/combinations.h"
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

// A list of m-sets (rank and mask) that can lose any member in constant time.
struct SetList {
  std::vector<uint32_t> ranks;
  std::vector<uint64_t> masks;
};

// The blocks and, for every m-set (by its colex rank), how many blocks cover it. Each m-set
// covered by no block is in the uncovered list, and each m-set covered by exactly one block is
// in that block's list of the sets only it covers: the effect of a move is then found by
// scanning two short lists, and the weakest block is the one with the shortest list.
struct CoverState {
  CoverProblem problem;
  uint64_t all_points = 0;
  std::vector<std::vector<uint64_t>> binomial;  // binomial[n][i] for the colex rank
  std::vector<uint64_t> blocks;                 // a block's index is its id
  std::vector<uint16_t> cover;
  std::vector<uint32_t> owner_sum;  // sum of the covering blocks' ids: the owner when cover is 1
  std::vector<uint32_t> slot;       // rank -> position + 1 in the list that holds it, or 0
  SetList uncovered;
  std::vector<SetList> only;        // per block

  explicit CoverState(const CoverProblem& p) : problem(p) {
    all_points = p.points == 64 ? ~uint64_t{0} : Bit(p.points) - 1;
    binomial.assign(p.points + 1, std::vector<uint64_t>(p.right + 2, 0));
    for (int n = 0; n <= p.points; ++n) {
      for (int i = 0; i <= p.right + 1; ++i) binomial[n][i] = Binomial(n, i);
    }
    const uint32_t sets = static_cast<uint32_t>(Binomial(p.points, p.right));
    cover.assign(sets, 0);
    owner_sum.assign(sets, 0);
    slot.assign(sets, 0);
    for (uint32_t r = 0; r < sets; ++r) Enlist(uncovered, r, Unrank(r));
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

  void Enlist(SetList& list, uint32_t rank, uint64_t mask) {
    list.ranks.push_back(rank);
    list.masks.push_back(mask);
    slot[rank] = static_cast<uint32_t>(list.ranks.size());
  }
  void Delist(SetList& list, uint32_t rank) {
    const uint32_t at = slot[rank] - 1;
    const uint32_t last = list.ranks.back();
    list.ranks[at] = last;
    list.masks[at] = list.masks.back();
    slot[last] = at + 1;
    list.ranks.pop_back();
    list.masks.pop_back();
    slot[rank] = 0;
  }

  void Cover(uint32_t rank, uint64_t mask, uint32_t id) {
    const uint16_t before = cover[rank]++;
    if (before == 0) {
      Delist(uncovered, rank);
      Enlist(only[id], rank, mask);
    } else if (before == 1) {
      Delist(only[owner_sum[rank]], rank);
    }
    owner_sum[rank] += id;
  }
  void Uncover(uint32_t rank, uint64_t mask, uint32_t id) {
    owner_sum[rank] -= id;
    const uint16_t after = --cover[rank];
    if (after == 0) {
      Delist(only[id], rank);
      Enlist(uncovered, rank, mask);
    } else if (after == 1) {
      Enlist(only[owner_sum[rank]], rank, mask);
    }
  }

  // Calls f(rank, mask) for every m-set that `block` covers.
  template <typename F>
  void ForEachCovered(uint64_t block, F&& f) const {
    const int top = std::min(problem.block_size, problem.right);
    for (int inside = problem.win; inside <= top; ++inside) {
      ForEachSubset(block, inside, [&](uint64_t a) {
        ForEachSubset(all_points & ~block, problem.right - inside,
                      [&](uint64_t b) { f(Rank(a | b), a | b); });
      });
    }
  }

  void CoverAllOf(uint32_t id) {
    ForEachCovered(blocks[id], [&](uint32_t rank, uint64_t mask) { Cover(rank, mask, id); });
  }
  void UncoverAllOf(uint32_t id) {
    ForEachCovered(blocks[id], [&](uint32_t rank, uint64_t mask) { Uncover(rank, mask, id); });
  }

  void AddBlock(uint64_t block) {
    blocks.push_back(block);
    only.emplace_back();
    CoverAllOf(static_cast<uint32_t>(blocks.size() - 1));
  }
  // The last block takes the freed id, so it is uncovered and covered again under that id.
  void RemoveBlock(uint32_t id) {
    const uint32_t last = static_cast<uint32_t>(blocks.size() - 1);
    UncoverAllOf(id);
    if (id != last) {
      UncoverAllOf(last);
      blocks[id] = blocks[last];
      CoverAllOf(id);
    }
    blocks.pop_back();
    only.pop_back();
  }

  // Change in the number of uncovered m-sets if point `out` of block `id` gave way to `in`.
  // An m-set the block alone covers is lost when it holds `out`, not `in`, and t-1 of the
  // other points; an uncovered m-set is gained when it holds `in` and t-1 of the other points.
  int SwapDelta(uint32_t id, int out, int in) const {
    const uint64_t rest = blocks[id] & ~Bit(out);
    const int need = problem.win - 1;
    int delta = 0;
    for (uint64_t mask : only[id].masks) {
      delta += (mask & Bit(out)) != 0 && (mask & Bit(in)) == 0 && std::popcount(mask & rest) == need;
    }
    for (uint64_t mask : uncovered.masks) {
      delta -= (mask & Bit(in)) != 0 && std::popcount(mask & rest) == need;
    }
    return delta;
  }

  // Swapping changes the cover of exactly the m-sets that meet the rest of the block in t-1
  // points and hold one of the two points: those holding `out` lose the block, those holding
  // `in` gain it.
  void Swap(uint32_t id, int out, int in) {
    const uint64_t block = blocks[id];
    const uint64_t rest = block & ~Bit(out);
    ForEachSubset(all_points & ~(block | Bit(in)), problem.right - problem.win, [&](uint64_t u) {
      ForEachSubset(rest, problem.win - 1, [&](uint64_t t) {
        const uint64_t lost = t | u | Bit(out);
        const uint64_t gained = t | u | Bit(in);
        Uncover(Rank(lost), lost, id);
        Cover(Rank(gained), gained, id);
      });
    });
    blocks[id] = rest | Bit(in);
  }
};

// How many blocks the greedy start weighs against each other.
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

enum class GreedyEnd { kCovered, kTooManyBlocks, kStopped };

// Adds blocks until every m-set is covered, each the best of a few made for random uncovered
// m-sets; stops when the blocks would exceed what a wheel may hold or when `should_stop` says.
GreedyEnd GreedyStart(CoverState& state, SplitMix& rng, const std::function<bool()>& should_stop) {
  while (!state.uncovered.ranks.empty()) {
    if (state.blocks.size() >= static_cast<size_t>(kMaxSearchBlocks)) return GreedyEnd::kTooManyBlocks;
    const size_t made = state.blocks.size();
    if (made > 0 && made % 16 == 0 && should_stop && should_stop()) return GreedyEnd::kStopped;
    uint64_t best = 0;
    int best_gain = -1;
    for (int c = 0; c < kCandidates; ++c) {
      const uint64_t set = state.uncovered.masks[rng.Below(state.uncovered.masks.size())];
      const uint64_t block = BlockFor(state, set, rng);
      int gain = 0;
      state.ForEachCovered(block, [&](uint32_t rank, uint64_t) { gain += state.cover[rank] == 0; });
      if (gain > best_gain) {
        best = block;
        best_gain = gain;
      }
    }
    state.AddBlock(best);
  }
  return GreedyEnd::kCovered;
}

// Drops the block whose loss uncovers the fewest m-sets (the first such block on a tie).
void DropOneBlock(CoverState& state) {
  uint32_t weakest = 0;
  for (uint32_t id = 1; id < state.blocks.size(); ++id) {
    if (state.only[id].ranks.size() < state.only[weakest].ranks.size()) weakest = id;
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
  const uint64_t set = state.uncovered.masks[rng.Below(state.uncovered.masks.size())];
  uint32_t chosen = 0;
  uint64_t candidates = 0;
  for (uint32_t b = 0; b < state.blocks.size(); ++b) {
    if (std::popcount(state.blocks[b] & set) == p.win - 1 && rng.Below(++candidates) == 0) {
      chosen = b;
    }
  }
  if (candidates == 0) chosen = static_cast<uint32_t>(rng.Below(state.blocks.size()));
  const uint64_t block = state.blocks[chosen];
  const int out = RandomPoint(block & ~set, rng);
  const int in = RandomPoint(set & ~block, rng);
  const int delta = state.SwapDelta(chosen, out, in);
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
  const GreedyEnd greedy = GreedyStart(state, rng, settings.should_stop);
  if (greedy != GreedyEnd::kCovered) {
    outcome.too_many_blocks = greedy == GreedyEnd::kTooManyBlocks;
    outcome.stopped_early = greedy == GreedyEnd::kStopped;
    return outcome;
  }
  outcome.greedy_blocks = static_cast<int>(state.blocks.size());
  outcome.blocks = state.blocks;
  if (settings.on_better) settings.on_better(outcome.greedy_blocks);
  const uint64_t lower_bound = CoveringLowerBound(problem);
  // Each temperature lasts long enough for the blocks to move a few times over, yet a whole
  // cycle from hot to cold fits a budget of a few hundred thousand steps.
  const uint64_t cooling_period = 256 + state.blocks.size() / 2;
  uint64_t q = kHot;
  uint64_t step = 0;
  while (step < settings.steps) {
    if (state.uncovered.ranks.empty()) {
      if (state.blocks.size() < outcome.blocks.size() && settings.on_better) {
        settings.on_better(static_cast<int>(state.blocks.size()));
      }
      outcome.blocks = state.blocks;
      if (state.blocks.size() <= lower_bound) break;
      DropOneBlock(state);
      ++step;
      continue;
    }
    if (step % 256 == 0 && settings.should_stop && settings.should_stop()) {
      outcome.stopped_early = true;
      break;
    }
    AnnealMove(state, rng, q);
    if (++step % cooling_period == 0) {
      q = (q * kCooling) >> 32;
      if (q < kCold) q = kHot;
    }
  }
  if (state.uncovered.ranks.empty() && state.blocks.size() < outcome.blocks.size()) {
    outcome.blocks = state.blocks;
  }
  outcome.steps_used = step;
  return outcome;
}

}  // namespace wheelgen
