// A block design as the constructions make it: blocks of equally many points out of
// 0..points-1, each block's points ascending. Points are bytes so that a design reaches the
// 99 numbers a wheel may have (the annealing search's 64-bit blocks do not).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels {

inline constexpr int kMaxDesignPoints = 99;

struct Design {
  int points = 0;
  int block_size = 0;
  std::vector<uint8_t> cells;  // block after block, block_size points each
  std::string method;          // how it was made, in words: "Steiner system S(3,6,22)"

  int BlockCount() const {
    return block_size > 0 ? static_cast<int>(cells.size() / static_cast<size_t>(block_size)) : 0;
  }
  std::span<const uint8_t> Block(int index) const {
    return {cells.data() + static_cast<size_t>(index) * block_size,
            static_cast<size_t>(block_size)};
  }
  // `block` holds block_size distinct points; stored ascending.
  void AddBlock(std::vector<int> block);
};

// Every block filled up to `size` points (a design with blocks that large is returned as it is)
// with the smallest points it lacks; repeated blocks kept once. A covering stays a covering: a
// block only gains points.
Design PadBlocks(const Design& design, int size);

// The blocks in ascending order, each once.
void SortBlocks(Design& design);

// The design as a wheel that wins `win` with `right` right (no power numbers), positions 1..v.
Wheel DesignWheel(const Design& design, int win, int right);

// Whether every `right`-set of the points meets some block in at least `win` points, by the
// exhaustive guarantee check. Blocks of more than kMaxPickSize points cannot be checked (false).
bool CoversEverySet(const Design& design, int win, int right);

}  // namespace wheels
