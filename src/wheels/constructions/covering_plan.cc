/*
 * Plans and builds the smallest coverings C(v,k,t) the constructions offer. At keeps one Choice
 * per (v, k, t) in a flat table, and Plan fills it on first ask by comparing the constructions and
 * asking, through Size, for smaller cases; each such call lowers v or k, so the recursion ends.
 * Removed, Difference and Kirkman cache their designs by parameters, holding an empty value when a
 * construction or its check fails. Build follows the stored choice, builds its parts through
 * itself and keeps each result in built_.
 */
#include "wheels/constructions/covering_plan.h"

#include <algorithm>

#include "wheellib/combinations.h"
#include "wheels/constructions/catalogue.h"
#include "wheels/constructions/covering_sum.h"
#include "wheels/constructions/difference_covering.h"
#include "wheels/constructions/point_removal.h"

using wheellib::Binomial;
using wheellib::NextCombination;

namespace wheels {

namespace {

constexpr int kSide = kMaxPickSize + 1;
constexpr uint64_t kMostCombinations = 200'000;

// Both saturate at kNoCovering. Since that is a quarter of UINT64_MAX, two sizes at or below it
// cannot wrap when added, and Times compares with kNoCovering / b before it multiplies.
uint64_t Add(uint64_t a, uint64_t b) { return std::min(a + b, kNoCovering); }
uint64_t Times(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a >= kNoCovering / b ? kNoCovering : a * b;
}

// `design` with its blocks filled up to k points, named so.
Design FilledUp(const Design& design, int k) {
  Design filled = PadBlocks(design, k);
  // The suffix is added only when the blocks really grow, and at most once, so a design filled up
  // in several steps keeps its first suffix.
  if (design.block_size < k && design.method.find(", filled up") == std::string::npos) {
    filled.method += ", filled up to " + std::to_string(k);
  }
  return filled;
}

std::string Points(int v) { return std::to_string(v) + (v == 1 ? " point" : " points"); }

// The first `count` classes of the system, each as a design of its triples; past its own
// classes the first one again.
std::vector<Design> ClassDesigns(const ResolvableDesign& system, int count) {
  std::vector<Design> classes;
  for (int i = 0; i < count; ++i) {
    // Past the system's own classes, class 0 is used again.
    const auto& partition =
        system.classes[static_cast<size_t>(i) < system.classes.size() ? static_cast<size_t>(i) : 0];
    Design design;
    design.points = system.points;
    design.block_size = static_cast<int>(partition.front().size());
    for (const auto& block : partition) design.AddBlock(block);
    classes.push_back(std::move(design));
  }
  return classes;
}

}  // namespace

CoveringPlanner::Choice& CoveringPlanner::At(int v, int k, int t) {
  // The first question's v, asked through Size or Build, is the one Difference gives the thorough
  // search.
  if (asked_points_ == 0) asked_points_ = v;
  // The table is sized once, in full, so the reference slot stays valid while Plan recurses
  // through At.
  if (choices_.empty())
    choices_.resize(static_cast<size_t>((kMaxDesignPoints + 1) * kSide * kSide));
  auto& slot = choices_[static_cast<size_t>((v * kSide + k) * kSide + t)];
  if (!slot) slot = Plan(v, k, t);
  return *slot;
}

uint64_t CoveringPlanner::Size(int v, int k, int t) { return At(v, k, t).size; }

const Design* CoveringPlanner::Removed(int catalogue_index, int v, int t) {
  // try_emplace stores an empty value on the first ask, so a removal that fails its check is not
  // tried again.
  auto [it, fresh] = removed_.try_emplace({catalogue_index, v, t});
  if (fresh) {
    const Design& from = DirectDesigns()[static_cast<size_t>(catalogue_index)].design;
    Design smaller = RemovePoints(from, from.points - v, t);
    if (CoversEverySet(smaller, t, t)) it->second = std::move(smaller);
  }
  return it->second ? &*it->second : nullptr;
}

const Design* CoveringPlanner::Difference(int v, int k) {
  auto [it, fresh] = difference_.try_emplace({v, k});
  if (fresh) {
    auto design = DifferenceCovering(
        v, k, v == asked_points_ ? kThoroughDifferenceSearch : kQuickDifferenceSearch);
    if (design && CoversEverySet(*design, 2, 2)) it->second = std::move(design);
  }
  return it->second ? &*it->second : nullptr;
}

const ResolvableDesign* CoveringPlanner::Kirkman(int v) {
  auto [it, fresh] = kirkman_.try_emplace(v);
  if (fresh) it->second = KirkmanTripleSystem(v);
  return it->second ? &*it->second : nullptr;
}

void CoveringPlanner::PlanJoinedClasses(int v, int k, Choice& best) {
  for (int joined = v; joined <= v + kMostJoinedRemoved; ++joined) {
    // v1 runs 9, 15, 21 and on, the orders 3 mod 6 at which Kirkman triple systems exist, with v1
    // <= v2. For v = 30 and k = 6, v1 = 9 and v2 = 21 join 10 x 3 x 7 = 210 blocks, while v1 = v2
    // = 15 join 7 x 5 x 5 = 175; each also adds both parts' coverings.
    for (int v1 = 9; 2 * v1 <= joined; v1 += 6) {
      const int v2 = joined - v1;
      if (v2 % 6 != 3 || v2 > kMaxKirkmanPoints) continue;
      const uint64_t classes = static_cast<uint64_t>((v2 - 1) / 2);
      const uint64_t size =
          Add(Add(Size(v1, k, 3), Size(v2, k, 3)),
              classes * static_cast<uint64_t>(v1 / 3) * static_cast<uint64_t>(v2 / 3));
      // The triple systems are made only when the size would win.
      if (size < best.size && Kirkman(v1) && Kirkman(v2)) {
        best = {Kind::kJoinedClasses, size, v1, {}, joined - v};
      }
    }
  }
}

CoveringPlanner::Choice CoveringPlanner::Plan(int v, int k, int t) {
  Choice best;
  // The comparison is strict, so of equal sizes the one considered first stays: every combination,
  // then the catalogue in order, difference, filled up, sums by v1, and joined classes last.
  auto consider = [&best](Choice choice) {
    if (choice.size < best.size) best = std::move(choice);
  };
  if (t == 0 || k >= v) return {Kind::kOneBlock, 1, 0, {}};
  // Every point is covered once with ceil(v / k) blocks; for example, v = 10 and k = 4 gives 3.
  if (t == 1) return {Kind::kDisjoint, static_cast<uint64_t>((v + k - 1) / k), 0, {}};
  if (t == k && Binomial(v, k) <= kMostCombinations) {
    consider({Kind::kEveryCombination, Binomial(v, k), 0, {}});
  }
  const auto& catalogue = DirectDesigns();
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const CatalogueDesign& entry = catalogue[i];
    // A catalogue design serves when its blocks fit in k (they are filled up later) and it covers
    // at least t-sets. A larger design of exactly strength t may lose up to kMostRemoved points.
    if (entry.design.block_size > k || entry.strength < t) continue;
    const int index = static_cast<int>(i);
    if (entry.design.points == v) {
      consider({Kind::kCatalogue, static_cast<uint64_t>(entry.design.BlockCount()), index, {}});
    } else if (entry.strength == t && entry.design.points > v &&
               entry.design.points <= v + kMostRemoved) {
      if (const Design* smaller = Removed(index, v, t)) {
        consider({Kind::kRemoved, static_cast<uint64_t>(smaller->BlockCount()), index, {}});
      }
    }
  }
  if (t == 2) {
    if (const Design* design = Difference(v, k)) {
      consider({Kind::kDifference, static_cast<uint64_t>(design->BlockCount()), 0, {}});
    }
  }
  if (k - 1 >= t) consider({Kind::kFilledUp, Size(v, k - 1, t), 0, {}});
  for (int v1 = 1; v1 <= v / 2; ++v1) {
    const int v2 = v - v1;
    // first_blocks[i] records the block size a_i chosen for the term with i points in the first
    // part. The loop stops adding terms once the sum can no longer beat the best.
    Choice sum{Kind::kSum, 0, v1, std::vector<int8_t>(static_cast<size_t>(t + 1), 0)};
    for (int i = 0; i <= t && sum.size < best.size; ++i) {
      if (i > v1 || t - i > v2) continue;  // no t-set splits this way
      if (i == 0 || i == t) {
        const int part = i == 0 ? v2 : v1;
        sum.first_blocks[static_cast<size_t>(i)] =
            static_cast<int8_t>(i == 0 ? 0 : std::min(k, v1));
        sum.size = Add(sum.size, Size(part, std::min(k, part), t));
        continue;
      }
      uint64_t term = kNoCovering;
      // The range of a gives the first blocks at least i points, and gives the second blocks at
      // least t - i and at most v2 points. For v = 10, k = 4, t = 2, v1 = 5, i = 1: a = 1 gives 5
      // x 2, a = 2 gives 3 x 3 = 9, and a = 3 gives 2 x 5, so a = 2 is kept.
      for (int a = std::max(i, k - v2); a <= std::min(v1, k - (t - i)); ++a) {
        const uint64_t size = Times(Size(v1, a, i), Size(v2, k - a, t - i));
        if (size < term) {
          term = size;
          sum.first_blocks[static_cast<size_t>(i)] = static_cast<int8_t>(a);
        }
      }
      sum.size = Add(sum.size, term);
    }
    consider(std::move(sum));
  }
  if (t == 3 && k >= 6) PlanJoinedClasses(v, k, best);
  return best;
}

Design CoveringPlanner::Build(int v, int k, int t) {
  const auto key = std::make_tuple(v, k, t);
  // A repeated call returns a copy of the design already kept in built_. Case kNone leaves the
  // design on v points with no blocks.
  if (const auto it = built_.find(key); it != built_.end()) return it->second;
  const Choice choice = At(v, k, t);
  Design design;
  design.points = v;
  design.block_size = std::min(k, v);
  switch (choice.kind) {
    case Kind::kNone:
      break;
    case Kind::kOneBlock: {
      std::vector<int> block(static_cast<size_t>(design.block_size));
      for (int x = 0; x < design.block_size; ++x) block[static_cast<size_t>(x)] = x;
      design.AddBlock(std::move(block));
      design.method = "one game";
      break;
    }
    case Kind::kDisjoint:
      // Plan chooses this case only for k < v. The last block starts at v - k so that it still
      // holds k points; for v = 10 and k = 4 the blocks are 0-3, 4-7 and 6-9.
      for (int start = 0; start < v; start += k) {
        std::vector<int> block;
        for (int x = std::min(start, v - k); static_cast<int>(block.size()) < k; ++x)
          block.push_back(x);
        design.AddBlock(std::move(block));
      }
      design.method = "games side by side";
      break;
    case Kind::kEveryCombination: {
      std::vector<uint8_t> combo(static_cast<size_t>(k));
      // combo holds points 1..v, and each point is shifted down by one as it goes into cells.
      for (int i = 0; i < k; ++i) combo[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
      do {
        for (uint8_t x : combo) design.cells.push_back(static_cast<uint8_t>(x - 1));
      } while (NextCombination(combo.data(), v, k));
      design.method = "every combination";
      break;
    }
    case Kind::kCatalogue:
      design = FilledUp(DirectDesigns()[static_cast<size_t>(choice.index)].design, k);
      break;
    case Kind::kRemoved:
      // Removed and Difference return the cached design that Plan found non-null when it made this
      // choice.
      design = FilledUp(*Removed(choice.index, v, t), k);
      break;
    case Kind::kDifference:
      design = FilledUp(*Difference(v, k), k);
      break;
    case Kind::kFilledUp:
      design = FilledUp(Build(v, k - 1, t), k);
      break;
    case Kind::kSum: {
      const int v1 = choice.index;
      const int v2 = v - v1;
      std::vector<Design> parts;
      // Each term pushes at most two parts, and term.first and term.second point into parts, so
      // this reserve keeps those parts from moving.
      parts.reserve(static_cast<size_t>(2 * (t + 1)));
      std::vector<SumTerm> terms;
      for (int i = 0; i <= t; ++i) {
        if (i > v1 || t - i > v2) continue;
        const int a = choice.first_blocks[static_cast<size_t>(i)];
        SumTerm term;
        if (i > 0) {
          parts.push_back(Build(v1, a, i));
          term.first = {&parts.back(), 0};
        }
        if (i < t) {
          parts.push_back(Build(v2, std::min(k - a, v2), t - i));
          term.second = {&parts.back(), v1};
        }
        terms.push_back(term);
      }
      design = CoveringSum(v, k, terms);
      design.method = "sum of coverings of " + Points(v1) + " and " + Points(v2);
      break;
    }
    case Kind::kJoinedClasses: {
      const int joined = v + choice.taken_away;
      const int v1 = choice.index;
      const int v2 = joined - v1;
      const Design first = Build(v1, std::min(k, v1), 3);
      const Design second = Build(v2, std::min(k, v2), 3);
      const int classes = (v2 - 1) / 2;
      const std::vector<Design> first_classes = ClassDesigns(*Kirkman(v1), classes);
      const std::vector<Design> second_classes = ClassDesigns(*Kirkman(v2), classes);
      // The first two terms cover the sets that lie within one part, and term i joins class i of
      // both parts. first, second and the class lists live until CoveringSum, which reads them
      // through these pointers, has returned.
      std::vector<SumTerm> terms{{{&first, 0}, {}}, {{}, {&second, v1}}};
      for (int i = 0; i < classes; ++i) {
        terms.push_back({{&first_classes[static_cast<size_t>(i)], 0},
                         {&second_classes[static_cast<size_t>(i)], v1}});
      }
      design = CoveringSum(joined, k, terms);
      design.method = "Kirkman triple systems of " + Points(v1) + " and " + Points(v2) +
                      " joined class by class";
      // The join is made on the joined points and then cut back to v.
      if (choice.taken_away > 0) design = RemovePoints(design, choice.taken_away, t);
      break;
    }
  }
  built_.emplace(key, design);
  return design;
}

}  // namespace wheels
