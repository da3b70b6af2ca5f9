// Small wheels written out game by game, for the tests of the wheel engine and its front ends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels_test {

inline wheels::Wheel MakeTestWheel(int k, int n, int w, int m, int p,
                                   std::initializer_list<std::vector<int>> games) {
  wheels::Wheel wheel;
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
inline wheels::Wheel FullPickSixOfSeven() {
  return MakeTestWheel(6, 7, 6, 6, 0,
                       {{1, 2, 3, 4, 5, 6},
                        {1, 2, 3, 4, 5, 7},
                        {1, 2, 3, 4, 6, 7},
                        {1, 2, 3, 5, 6, 7},
                        {1, 2, 4, 5, 6, 7},
                        {1, 3, 4, 5, 6, 7},
                        {2, 3, 4, 5, 6, 7}});
}

// Three pick-6 games over 10 numbers that meet pairwise in 3, 3 and 2 positions; every draw of
// 6 meets one of them in at least 3, so it wins 3 with 6 right.
inline wheels::Wheel ThreeGamesOfTen() {
  return MakeTestWheel(6, 10, 3, 6, 0,
                       {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 10}});
}

// Calls visit(draw) for every draw of `right` positions that holds the power positions, in
// lexicographic order.
template <typename Visit>
void ForEachDrawByHand(const wheels::Wheel& wheel, int right, Visit&& visit) {
  const int p = wheel.power_numbers;
  std::vector<int> draw(static_cast<size_t>(right));
  for (size_t i = 0; i < draw.size(); ++i) draw[i] = 1 + static_cast<int>(i);
  while (true) {
    visit(draw);
    int i = right - 1;
    while (i >= p && draw[i] == wheel.numbers_used - right + 1 + i) --i;
    if (i < p) return;
    ++draw[i];
    for (int j = i + 1; j < right; ++j) draw[j] = draw[j - 1] + 1;
  }
}

// The most positions of `draw` that one game holds, counted game by game.
inline int BestHitByHand(const wheels::Wheel& wheel, const std::vector<int>& draw) {
  int best = 0;
  for (int g = 0; g < wheel.GameCount(); ++g) {
    const auto game = wheel.positions.begin() + g * wheel.pick_size;
    int hits = 0;
    for (int i = 0; i < wheel.pick_size; ++i)
      hits += std::count(draw.begin(), draw.end(), game[i]) > 0;
    best = std::max(best, hits);
  }
  return best;
}

// The draws with `right` right that win `win` or more, counted the plain way.
inline uint64_t WinningByHand(const wheels::Wheel& wheel, int win, int right) {
  uint64_t winning = 0;
  ForEachDrawByHand(wheel, right, [&](const std::vector<int>& draw) {
    winning += BestHitByHand(wheel, draw) >= win;
  });
  return winning;
}

}  // namespace wheels_test
