// The walk both exhaustive checks of a wheel make over the draws (its guarantee, and its
// coverage of every prize): the sets of drawn stored positions, depth first in lexicographic
// order, each the set before it with a new largest point x. For each set the walk keeps the
// colex ranks of its held subsets by size: a j-subset that holds x is r + Term(x, j) for a
// held (j-1)-subset r of the set before, and it is held when the games' marks of size j have
// it; a size without marks counts every subset as held. Since every subset of a held subset is
// held, a set's new held subsets come from the held subsets of the set before, each once.
//
// A checker tells the walk, through a visitor, which sets to visit and what to count:
//   static constexpr bool kPassesWhole: whether the walk visits the sets that hold a held
//     subset of the largest size, and goes on from them; without, it leaves out such a set and
//     every set that starts with it;
//   static constexpr bool kWantsHit: whether Visit needs the hit of a set the walk goes no
//     deeper from (else it is given a number below the largest size);
//   int LastPoint(int depth): the largest point a set of depth + 1 points may end with;
//   bool Deeper(int size): whether to go on to the sets that start with a set of `size` points;
//   void Visit(int size, int x, int hit): the set of `size` points that ends with x, `hit` the
//     size of its largest held subset.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wheellib/combinations.h"
#include "wheels/core/point_sets.h"
#include "wheels/core/subset_marks.h"
#include "wheels/core/wheel.h"

namespace wheels {

// Whether a walk over the sets of 1..`deepest` of `points` points visits at most `most` sets.
inline bool WalkWithin(int points, int deepest, uint64_t most) {
  uint64_t sets = 0;
  for (int d = 1; d <= deepest; ++d)
    sets = std::min(sets + wheellib::Binomial(points, d), most + 1);
  return sets <= most;
}

class HeldSubsetWalk {
 public:
  // marks[j] for the sizes j = 1..largest (marks[0] is not used; at most kMaxPickSize); a null
  // one below the largest size counts every j-subset as held. `colex` must reach the points
  // and the largest size.
  HeldSubsetWalk(const SubsetRanks& colex, std::vector<const SubsetMarks*> marks)
      : colex_(colex),
        marks_(std::move(marks)),
        largest_(static_cast<int>(marks_.size()) - 1),
        ranks_(static_cast<size_t>(largest_)),
        whole_marks_(*marks_[largest_]),
        below_whole_(ranks_[largest_ - 1]) {
    ranks_[0].push_back(0);  // the empty set
  }

  template <typename Visitor>
  void Walk(Visitor& visitor) {
    Visit(0, 0, 0, visitor);
  }

  // The points of the set being visited, without its largest.
  const std::vector<int>& Before() const { return drawn_; }

 private:
  // Whether a held subset of the largest size holds x.
  [[gnu::always_inline]] bool HoldsWhole(int x) const {
    const uint64_t add = colex_.Term(x, largest_);
    for (uint64_t rank : below_whole_) {
      if (whole_marks_.Has(rank + add)) return true;
    }
    return false;
  }

  // Adds the held subsets below the largest size that hold x to their lists; the largest of
  // them, or `best` when that is larger.
  [[gnu::always_inline]] int Keep(int x, int depth, int best) {
    int found = best;
    for (int j = std::min(depth + 1, largest_ - 1); j >= 1; --j) {
      const uint64_t add = colex_.Term(x, j);
      const std::vector<uint64_t>& lower = ranks_[j - 1];
      const size_t count = lower.size();  // ranks_[j - 1] grows only after this j
      std::vector<uint64_t>& kept = ranks_[j];
      const SubsetMarks* marks = marks_[j];
      if (marks == nullptr) {
        for (size_t i = 0; i < count; ++i) kept.push_back(lower[i] + add);
        if (count > 0) found = std::max(found, j);
        continue;
      }
      for (size_t i = 0; i < count; ++i) {
        const uint64_t rank = lower[i] + add;
        if (!marks->Has(rank)) continue;
        found = std::max(found, j);
        kept.push_back(rank);
      }
    }
    return found;
  }

  // The largest size below the largest, above `best`, of a held subset that holds x; `best`
  // when there is none.
  [[gnu::always_inline]] int HitBelowWhole(int x, int depth, int best) const {
    for (int j = std::min(depth + 1, largest_ - 1); j > best; --j) {
      const uint64_t add = colex_.Term(x, j);
      const SubsetMarks* marks = marks_[j];
      for (uint64_t rank : ranks_[j - 1]) {
        if (marks == nullptr || marks->Has(rank + add)) return j;
      }
    }
    return best;
  }

  template <typename Visitor>
  void Visit(int next, int depth, int best, Visitor& visitor) {
    const int size = depth + 1;
    const int last = visitor.LastPoint(depth);
    const bool deeper = visitor.Deeper(size);
    for (int x = next; x <= last; ++x) {
      const bool whole = HoldsWhole(x);
      if (!Visitor::kPassesWhole && whole) continue;
      if (!deeper) {
        int hit = whole ? largest_ : best;
        if (!whole && Visitor::kWantsHit) hit = HitBelowWhole(x, depth, best);
        visitor.Visit(size, x, hit);
        continue;
      }
      size_t sizes[kMaxPickSize];
      for (int j = 1; j < largest_; ++j) sizes[j] = ranks_[j].size();
      const int kept = Keep(x, depth, best);
      const int hit = whole ? largest_ : kept;
      visitor.Visit(size, x, hit);
      drawn_.push_back(x);
      Visit(x + 1, size, hit, visitor);
      drawn_.pop_back();
      for (int j = 1; j < largest_; ++j) ranks_[j].resize(sizes[j]);
    }
  }

  const SubsetRanks& colex_;
  std::vector<const SubsetMarks*> marks_;
  int largest_ = 0;
  // ranks_[j]: the colex ranks of the held j-subsets of the set visited, j < largest_; each
  // level's new ranks go at the end and are cut off again on the way back.
  std::vector<std::vector<uint64_t>> ranks_;
  const SubsetMarks& whole_marks_;
  const std::vector<uint64_t>& below_whole_;
  std::vector<int> drawn_;
};

}  // namespace wheels
