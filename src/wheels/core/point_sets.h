// Sets of points 0..63 as bit masks (bit i: point i), their subsets, and the ranks of sets of
// points among the sets of one size in colex order (the sum of binomial(p_i, i) over the points
// p_1 < p_2 < ... counted from 1), which numbers the sets of n points with `size` members
// 0..binomial(n,size)-1; a set may also be given as its points in ascending order, so that sets
// among more than 64 points (a wheel's stored positions) have ranks too.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ranges>
#include <span>
#include <vector>

#include "wheellib/combinations.h"

namespace wheels {

inline uint64_t Bit(int point) { return uint64_t{1} << point; }

inline uint64_t AllPoints(int points) { return points == 64 ? ~uint64_t{0} : Bit(points) - 1; }

// How many sets of `size` of the points meet one set of `given` of them in at least `least`.
inline uint64_t SetsMeeting(int points, int given, int size, int least) {
  uint64_t sets = 0;
  for (int inside = least; inside <= std::min(given, size); ++inside) {
    sets += wheellib::Binomial(given, inside) * wheellib::Binomial(points - given, size - inside);
  }
  return sets;
}

// The next larger set with as many members (Gosper): the sets of one size in colex order, the
// order of their ranks.
inline uint64_t NextSetOfSize(uint64_t set) {
  const uint64_t lowest = set & (~set + 1);
  const uint64_t ripple = set + lowest;
  return (((ripple ^ set) >> 2) / lowest) | ripple;
}

// Calls f(subset) for every `size`-subset of `mask` (at most 15 members), as a mask.
template <typename F>
void ForEachSubset(uint64_t mask, int size, F&& f) {
  constexpr int kMostMembers = 15;
  int points[64];
  int count = 0;
  for (uint64_t rest = mask; rest != 0; rest &= rest - 1) points[count++] = std::countr_zero(rest);
  if (size > count || size < 0 || size > kMostMembers) return;
  int index[kMostMembers + 1];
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

// The points of a set, lowest first, as a range.
struct MaskPoints {
  struct Iterator {
    uint64_t rest;
    int operator*() const { return std::countr_zero(rest); }
    Iterator& operator++() {
      rest &= rest - 1;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return rest != other.rest; }
  };
  uint64_t set;
  Iterator begin() const { return {set}; }
  Iterator end() const { return {0}; }
};

// Colex ranks of the sets of up to `largest` members among `points` points: every table of the
// engine indexed by sets of points (the marks of the games' subsets, the search's cover counts,
// the orbits) numbers them so.
struct SubsetRanks {
  // binomial[x][j] for x up to `points` and j up to `largest`: the terms of the ranks.
  std::vector<std::vector<uint64_t>> binomial;

  SubsetRanks(int points, int largest)
      : binomial(static_cast<size_t>(points) + 1,
                 std::vector<uint64_t>(static_cast<size_t>(largest) + 1)) {
    for (int x = 0; x <= points; ++x) {
      for (int j = 0; j <= largest; ++j) binomial[x][j] = wheellib::Binomial(x, j);
    }
  }

  // The rank of a set given by its points in ascending order.
  template <typename Points>
  uint64_t RankOf(const Points& points) const {
    uint64_t rank = 0;
    int place = 1;
    for (const int point : points) rank += Term(point, place++);
    return rank;
  }
  uint64_t Rank(uint64_t set) const { return RankOf(MaskPoints{set}); }

  // What `point` adds to a set's rank as its place-th smallest point (places from 1): a set
  // that gains a point above all of its own gains this much.
  uint64_t Term(int point, int place) const { return binomial[point][place]; }

  // The set of `size` members whose rank is `rank`.
  uint64_t Unrank(uint64_t rank, int size) const {
    uint64_t set = 0;
    int top = static_cast<int>(binomial.size()) - 2;
    for (int i = size; i >= 1; --i) {
      while (binomial[top][i] > rank) --top;
      rank -= binomial[top][i];
      set |= Bit(top);
      --top;
    }
    return set;
  }

  // Calls f(rank) for every `size`-subset of `points` (ascending, at most 255 of them).
  template <typename Point, typename F>
  void ForEachSubsetRank(std::span<const Point> points, int size, F&& f) const {
    const int count = static_cast<int>(points.size());
    if (size < 0 || size > count) return;
    uint8_t places[256];  // 1-based places in `points` of the subset's points
    for (int i = 0; i < size; ++i) places[i] = static_cast<uint8_t>(i + 1);
    do {
      f(RankOf(std::views::transform(std::span<const uint8_t>(places, static_cast<size_t>(size)),
                                     [&points](uint8_t place) { return points[place - 1]; })));
    } while (wheellib::NextCombination(places, count, size));
  }
};

}  // namespace wheels
