// Small wheels written out game by game, for the wheelgen tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "wheelgen/wheel.h"

namespace wheelgen_test {

inline wheelgen::Wheel MakeTestWheel(int k, int n, int w, int m, int p,
                                     std::initializer_list<std::vector<int>> games) {
  wheelgen::Wheel wheel;
  wheel.pick_size = k;
  wheel.numbers_used = n;
  wheel.win_size = w;
  wheel.right_size = m;
  wheel.power_numbers = p;
  for (const auto& game : games) {
    for (int position : game) wheel.positions.push_back(static_cast<uint8_t>(position));
  }
  return wheel;
}

// Every k-combination of 1..7.
inline wheelgen::Wheel FullPickSixOfSeven() {
  return MakeTestWheel(6, 7, 6, 6, 0,
                       {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7},
                        {1, 2, 3, 5, 6, 7}, {1, 2, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7},
                        {2, 3, 4, 5, 6, 7}});
}

// Three pick-6 games over 10 numbers that meet pairwise in 3, 3 and 2 positions; every draw of
// 6 meets one of them in at least 3, so it wins 3 with 6 right.
inline wheelgen::Wheel ThreeGamesOfTen() {
  return MakeTestWheel(6, 10, 3, 6, 0,
                       {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 10}});
}

// The best hit of every draw with `right` numbers right (the power positions among them), found
// the plain way: every such draw against every game. Draws in lexicographic order.
inline std::vector<int> BestHitsByHand(const wheelgen::Wheel& wheel, int right) {
  const int p = wheel.power_numbers;
  std::vector<int> best_hits;
  std::vector<int> rest(static_cast<size_t>(right - p));
  for (size_t i = 0; i < rest.size(); ++i) rest[i] = p + 1 + static_cast<int>(i);
  while (true) {
    int best = 0;
    for (int g = 0; g < wheel.GameCount(); ++g) {
      const auto game = wheel.positions.begin() + g * wheel.pick_size;
      int hits = 0;
      for (int i = 0; i < wheel.pick_size; ++i) {
        hits += game[i] <= p || std::count(rest.begin(), rest.end(), game[i]) > 0;
      }
      best = std::max(best, hits);
    }
    best_hits.push_back(best);
    int i = static_cast<int>(rest.size()) - 1;
    while (i >= 0 && rest[i] == wheel.numbers_used - static_cast<int>(rest.size()) + 1 + i) --i;
    if (i < 0) break;
    ++rest[i];
    for (size_t j = i + 1; j < rest.size(); ++j) rest[j] = rest[j - 1] + 1;
  }
  return best_hits;
}

// The draws with `right` right that win `win` or more, counted the plain way.
inline uint64_t WinningByHand(const wheelgen::Wheel& wheel, int win, int right) {
  const auto hits = BestHitsByHand(wheel, right);
  return static_cast<uint64_t>(std::count_if(hits.begin(), hits.end(), [&](int h) { return h >= win; }));
}

}  // namespace wheelgen_test
