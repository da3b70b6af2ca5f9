// The index-gap method done the slow way, by stepping through every combination between two
// games. Kept as the reference the fast coder is checked and measured against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace stepwise {

// The successor rule: raise the last place that can still rise, and lay the places after it
// out one above another.
inline bool Successor(std::vector<int>& q, int n) {
  int k = static_cast<int>(q.size());
  int j = k - 1;
  while (j >= 0 && q[j] >= n - (k - 1 - j)) --j;
  if (j < 0) return false;
  ++q[j];
  for (int i = j + 1; i < k; ++i) q[i] = q[i - 1] + 1;
  return true;
}

// The combination just before 1, 2, ..., k.
inline std::vector<int> BeforeFirst(int k) {
  std::vector<int> q(k);
  for (int i = 0; i < k; ++i) q[i] = i + 1;
  q[k - 1] = k - 1;
  return q;
}

// Gaps between the games (k bytes each), or nullopt when a game is never met or a gap
// exceeds 65,535.
inline std::optional<std::vector<uint32_t>> Gaps(const std::vector<uint8_t>& games, int n, int k) {
  std::vector<int> q = BeforeFirst(k);
  std::vector<uint32_t> gaps;
  for (size_t t = 0; t * k < games.size(); ++t) {
    std::vector<int> game(games.begin() + t * k, games.begin() + (t + 1) * k);
    uint32_t gap = 0;
    do {
      if (++gap > 65535) return std::nullopt;
      if (!Successor(q, n)) return std::nullopt;
    } while (q != game);
    gaps.push_back(gap);
  }
  return gaps;
}

// Games from gaps, stepping `gap` times from the previous game; nullopt past the last one.
inline std::optional<std::vector<uint8_t>> Games(const std::vector<uint32_t>& gaps, int n, int k) {
  std::vector<int> q = BeforeFirst(k);
  std::vector<uint8_t> games;
  for (uint32_t gap : gaps) {
    for (uint32_t s = 0; s < gap; ++s) {
      if (!Successor(q, n)) return std::nullopt;
    }
    games.insert(games.end(), q.begin(), q.end());
  }
  return games;
}

}  // namespace stepwise
