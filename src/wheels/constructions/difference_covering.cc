#include "wheels/constructions/difference_covering.h"

#include <algorithm>

#include "platform/split_mix.h"
#include "wheels/constructions/galois_field.h"

namespace wheels {

namespace {

constexpr int kRestarts = 12;

// An abelian group on 0..order-1 (0 the identity), with every difference x - y mapped to its
// class: the difference and its negative share one.
struct Group {
  int order = 0;
  std::vector<int> sum;         // order x order
  std::vector<int> difference;  // order x order: the class of x - y
  int classes = 0;              // classes of the non-zero differences
  std::string name;

  int Add(int x, int y) const { return sum[static_cast<size_t>(x * order + y)]; }
  int Class(int x, int y) const { return difference[static_cast<size_t>(x * order + y)]; }
};

// The integers mod n, or (prime powers that are not prime) the additive group of GF(n).
std::vector<Group> GroupsOfOrder(int n) {
  std::vector<std::pair<std::vector<int>, std::string>> tables;
  std::vector<int> cyclic(static_cast<size_t>(n) * n);
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) cyclic[static_cast<size_t>(x * n + y)] = (x + y) % n;
  }
  tables.emplace_back(std::move(cyclic), "mod " + std::to_string(n));
  if (const auto field = MakeGaloisField(n); field && field->characteristic != n) {
    tables.emplace_back(field->sum, "over GF(" + std::to_string(n) + ")");
  }
  std::vector<Group> groups;
  for (auto& [sum, name] : tables) {
    Group g{n, std::move(sum), std::vector<int>(static_cast<size_t>(n) * n), 0, name};
    std::vector<int> negative(static_cast<size_t>(n));
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        if (g.Add(x, y) == 0) negative[static_cast<size_t>(x)] = y;
      }
    }
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        const int d = g.Add(x, negative[static_cast<size_t>(y)]);
        g.difference[static_cast<size_t>(x * n + y)] =
            std::min(d, negative[static_cast<size_t>(d)]);
      }
    }
    for (int d = 1; d < n; ++d) g.classes += d <= negative[static_cast<size_t>(d)];
    groups.push_back(std::move(g));
  }
  return groups;
}

// Base blocks, each starting at 0; the point at infinity, when there is one, as the order.
using Family = std::vector<std::vector<int>>;

int FiniteSize(int size, bool with_infinity, size_t block) {
  return with_infinity && block == 0 ? size - 1 : size;
}

// Greedy base blocks of `size` (the first one holding infinity when `with_infinity`, which
// takes one of its places).
Family GreedyFamily(const Group& g, int size, bool with_infinity, platform::SplitMix& rng) {
  Family family;
  std::vector<bool> covered(static_cast<size_t>(g.order), false);
  int missing = g.classes;
  while (missing > 0) {
    std::vector<int> block{0};
    const int finite_size = FiniteSize(size, with_infinity, family.size());
    while (static_cast<int>(block.size()) < finite_size) {
      int best_gain = -1;
      int best = -1;
      int ties = 0;
      for (int x = 1; x < g.order; ++x) {
        if (std::find(block.begin(), block.end(), x) != block.end()) continue;
        int gain = 0;
        for (int y : block) gain += !covered[static_cast<size_t>(g.Class(x, y))];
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
        const size_t d = static_cast<size_t>(g.Class(best, y));
        missing -= !covered[d];
        covered[d] = true;
      }
      block.push_back(best);
    }
    family.push_back(std::move(block));
  }
  return family;
}

// A depth-first search for `count` base blocks that take every difference: each block starts
// at 0 and grows in ascending order; a branch ends when the differences still missing are
// more than the places left could add. Gives up after `most_nodes` nodes.
struct ExactSearch {
  const Group& g;
  int size = 0;
  int count = 0;
  bool with_infinity = false;
  uint64_t most_nodes = 0;
  std::vector<int> covered;  // per difference class: how many pairs take it
  int missing = 0;
  uint64_t nodes = 0;
  Family blocks;

  int Room(size_t block, int have) const {
    int room = 0;
    for (int j = have; j < FiniteSize(size, with_infinity, block); ++j) room += j;
    for (size_t b = block + 1; b < static_cast<size_t>(count); ++b) {
      const int s = FiniteSize(size, with_infinity, b);
      room += s * (s - 1) / 2;
    }
    return room;
  }

  void Mark(int x, const std::vector<int>& block, int step) {
    for (int y : block) {
      int& c = covered[static_cast<size_t>(g.Class(x, y))];
      if (step > 0 && c++ == 0) --missing;
      if (step < 0 && --c == 0) ++missing;
    }
  }

  bool Grow(size_t block) {
    if (++nodes > most_nodes) return false;
    if (block == static_cast<size_t>(count)) return missing == 0;
    std::vector<int>& current = blocks[block];
    if (static_cast<int>(current.size()) == FiniteSize(size, with_infinity, block)) {
      return Grow(block + 1);
    }
    if (missing > Room(block, static_cast<int>(current.size()))) return false;
    for (int x = current.back() + 1; x < g.order; ++x) {
      Mark(x, current, +1);
      current.push_back(x);
      if (Grow(block)) return true;
      current.pop_back();
      Mark(x, current, -1);
    }
    return false;
  }

  std::optional<Family> Run() {
    covered.assign(static_cast<size_t>(g.order), 0);
    missing = g.classes;
    blocks.assign(static_cast<size_t>(count), std::vector<int>{0});
    if (!Grow(0)) return std::nullopt;
    return blocks;
  }
};

struct Found {
  Family family;
  const Group* group = nullptr;
  bool with_infinity = false;
  size_t blocks = SIZE_MAX;
};

}  // namespace

std::optional<Design> DifferenceCovering(int points, int block_size, uint64_t search_nodes) {
  if (block_size < 3 || points <= block_size + 1 || points > kMaxDesignPoints) {
    return std::nullopt;
  }
  const std::vector<Group> plain = GroupsOfOrder(points);
  const std::vector<Group> rotational = GroupsOfOrder(points - 1);
  platform::SplitMix rng{static_cast<uint64_t>(points * 131 + block_size)};
  Found best;
  auto consider = [&](Family family, const Group& g, bool with_infinity) {
    const size_t blocks = family.size() * static_cast<size_t>(g.order);
    if (blocks < best.blocks) best = {std::move(family), &g, with_infinity, blocks};
  };
  for (const bool with_infinity : {false, true}) {
    for (const Group& g : with_infinity ? rotational : plain) {
      for (int restart = 0; restart < kRestarts; ++restart) {
        consider(GreedyFamily(g, block_size, with_infinity, rng), g, with_infinity);
      }
    }
  }
  // Fewer base blocks than the greedy ones, by the exact search.
  for (const bool with_infinity : {false, true}) {
    for (const Group& g : with_infinity ? rotational : plain) {
      for (int count = 1; static_cast<size_t>(count * g.order) < best.blocks; ++count) {
        ExactSearch search{g, block_size, count, with_infinity, search_nodes, {}, 0, 0, {}};
        if (auto family = search.Run()) {
          consider(std::move(*family), g, with_infinity);
          break;
        }
      }
    }
  }
  const Group& g = *best.group;
  Design design;
  design.points = points;
  design.block_size = block_size;
  const bool cyclic = g.name.rfind("mod", 0) == 0;
  design.method = std::string(best.with_infinity ? "1-rotational "
                              : cyclic           ? "cyclic "
                                                 : "") +
                  "difference family " + g.name;
  for (size_t b = 0; b < best.family.size(); ++b) {
    std::vector<int> base = best.family[b];
    if (best.with_infinity && b == 0) base.push_back(g.order);
    for (int shift = 0; shift < g.order; ++shift) {
      std::vector<int> block;
      for (int x : base) block.push_back(x == g.order ? x : g.Add(x, shift));
      design.AddBlock(std::move(block));
    }
  }
  SortBlocks(design);
  return design;
}

}  // namespace wheels
