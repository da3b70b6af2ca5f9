// Small wheels written out game by game, for the wheelgen tests.
#pragma once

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

}  // namespace wheelgen_test
