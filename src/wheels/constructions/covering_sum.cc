/*
 * Joins part coverings into one design. Every block of each term's first side is paired with every
 * block of its second, each shifted by its offset and filled up with the smallest points the block
 * lacks, then all blocks are sorted with repeats dropped.
 */
#include "wheels/constructions/covering_sum.h"

#include <algorithm>

namespace wheels {

namespace {

// A side with no design counts as one empty block, so the other side's blocks pass through once
// each.
int BlocksOf(const PartCovering& part) { return part.design ? part.design->BlockCount() : 1; }

void AddPoints(const PartCovering& part, int block, std::vector<int>& points) {
  if (!part.design) return;
  for (uint8_t x : part.design->Block(block)) points.push_back(x + part.offset);
}

}  // namespace

Design CoveringSum(int points, int block_size, std::span<const SumTerm> terms) {
  Design joined;
  joined.points = points;
  joined.block_size = std::min(block_size, points);
  for (const SumTerm& term : terms) {
    for (int a = 0; a < BlocksOf(term.first); ++a) {
      for (int b = 0; b < BlocksOf(term.second); ++b) {
        std::vector<int> block;
        AddPoints(term.first, a, block);
        AddPoints(term.second, b, block);
        for (int x = 0; static_cast<int>(block.size()) < joined.block_size; ++x) {
          if (std::find(block.begin(), block.end(), x) == block.end()) block.push_back(x);
        }
        joined.AddBlock(std::move(block));
      }
    }
  }
  SortBlocks(joined);
  return joined;
}

}  // namespace wheels
