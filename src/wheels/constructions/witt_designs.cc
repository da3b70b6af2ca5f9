#include "wheels/constructions/witt_designs.h"

#include <array>

namespace wheels {

namespace {

// The words of a cyclic code of length n over GF(p): every multiple m(x) g(x) with m of degree
// below n - deg g, each extended by a last coordinate that makes the coordinates sum to 0.
template <typename F>
void ForEachExtendedWord(int p, int n, const std::vector<int>& generator, F&& f) {
  const int message_length = n - static_cast<int>(generator.size()) + 1;
  std::vector<int> message(static_cast<size_t>(message_length), 0);
  while (true) {
    std::vector<int> word(static_cast<size_t>(n + 1), 0);
    for (int i = 0; i < message_length; ++i) {
      for (size_t j = 0; j < generator.size(); ++j) {
        const size_t at = static_cast<size_t>(i) + j;
        word[at] = (word[at] + message[static_cast<size_t>(i)] * generator[j]) % p;
      }
    }
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += word[static_cast<size_t>(i)];
    word[static_cast<size_t>(n)] = (p - sum % p) % p;
    f(word);
    size_t i = 0;
    while (i < message.size() && ++message[i] == p) message[i++] = 0;
    if (i == message.size()) return;
  }
}

Design SupportsOfWeight(int p, int n, const std::vector<int>& generator, int weight) {
  Design design;
  design.points = n + 1;
  design.block_size = weight;
  ForEachExtendedWord(p, n, generator, [&](const std::vector<int>& word) {
    std::vector<int> support;
    for (size_t i = 0; i < word.size(); ++i) {
      if (word[i] != 0) support.push_back(static_cast<int>(i));
    }
    if (static_cast<int>(support.size()) == weight) design.AddBlock(std::move(support));
  });
  SortBlocks(design);  // a ternary word and its negative share a support
  return design;
}

}  // namespace

std::string SteinerName(int t, int k, int v) {
  return "Steiner system S(" + std::to_string(t) + "," + std::to_string(k) + "," +
         std::to_string(v) + ")";
}

Design LargeWittDesign() {
  // g(x) = 1 + x^2 + x^4 + x^5 + x^6 + x^10 + x^11 divides x^23 - 1 over GF(2).
  Design design = SupportsOfWeight(2, 23, {1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1}, 8);
  design.method = SteinerName(5, 8, 24);
  return design;
}

Design SmallWittDesign() {
  // g(x) = -1 + x^2 - x^3 + x^4 + x^5 divides x^11 - 1 over GF(3).
  Design design = SupportsOfWeight(3, 11, {2, 0, 1, 2, 1, 1}, 6);
  design.method = SteinerName(5, 6, 12);
  return design;
}

Design DerivedDesign(const Design& design, int point) {
  Design derived;
  derived.points = design.points - 1;
  derived.block_size = design.block_size - 1;
  for (int b = 0; b < design.BlockCount(); ++b) {
    const auto block = design.Block(b);
    bool through = false;
    for (uint8_t x : block) through = through || x == point;
    if (!through) continue;
    std::vector<int> rest;
    for (uint8_t x : block) {
      if (x != point) rest.push_back(x > point ? x - 1 : x);
    }
    derived.AddBlock(std::move(rest));
  }
  return derived;
}

}  // namespace wheels
