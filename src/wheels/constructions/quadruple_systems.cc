#include "wheels/constructions/quadruple_systems.h"

#include "wheels/constructions/witt_designs.h"

namespace wheels {

namespace {

// The classes of the round-robin one-factorisation of the complete graph on v points (v even):
// class i pairs v-1 with i and i-j with i+j modulo v-1.
std::vector<std::vector<std::pair<int, int>>> OneFactorisation(int v) {
  const int m = v - 1;
  std::vector<std::vector<std::pair<int, int>>> classes(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    auto& edges = classes[static_cast<size_t>(i)];
    edges.emplace_back(m, i);
    for (int j = 1; j <= (v - 2) / 2; ++j) edges.emplace_back((i - j + m) % m, (i + j) % m);
  }
  return classes;
}

}  // namespace

std::optional<Design> DoubledQuadrupleSystem(const Design& system) {
  const int v = system.points;
  if (system.block_size != 4 || v % 2 != 0 || v < 4 || 2 * v > kMaxDesignPoints) {
    return std::nullopt;
  }
  Design doubled;
  doubled.points = 2 * v;
  doubled.block_size = 4;
  doubled.method = SteinerName(3, 4, 2 * v);
  for (int copy = 0; copy < 2; ++copy) {
    for (int b = 0; b < system.BlockCount(); ++b) {
      std::vector<int> block;
      for (uint8_t x : system.Block(b)) block.push_back(x + copy * v);
      doubled.AddBlock(std::move(block));
    }
  }
  for (const auto& edges : OneFactorisation(v)) {
    for (const auto& [a, b] : edges) {
      for (const auto& [c, d] : edges) doubled.AddBlock({a, b, c + v, d + v});
    }
  }
  return doubled;
}

}  // namespace wheels
