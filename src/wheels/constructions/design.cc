/*
 * Keeps a design's blocks as flat runs in cells, cut by block_size. AddBlock and PadBlocks store
 * each block ascending, and SortBlocks orders the blocks and removes repeats. CoversEverySet turns
 * a design into a wheel numbered from 1 and hands it to the guarantee check.
 */
#include "wheels/constructions/design.h"

#include <algorithm>

#include "wheels/core/guarantee_check.h"

namespace wheels {

void Design::AddBlock(std::vector<int> block) {
  std::sort(block.begin(), block.end());
  for (int point : block) cells.push_back(static_cast<uint8_t>(point));
}

void SortBlocks(Design& design) {
  const size_t size = static_cast<size_t>(design.block_size);
  if (size == 0) return;
  std::vector<std::vector<uint8_t>> blocks;
  for (int b = 0; b < design.BlockCount(); ++b) {
    const auto block = design.Block(b);
    blocks.emplace_back(block.begin(), block.end());
  }
  std::sort(blocks.begin(), blocks.end());
  // unique, after the sort, drops every block that appears twice.
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  design.cells.clear();
  for (const auto& block : blocks)
    design.cells.insert(design.cells.end(), block.begin(), block.end());
}

Design PadBlocks(const Design& design, int size) {
  // A design whose blocks are already large enough is returned unchanged and is not sorted.
  if (size <= design.block_size) return design;
  Design padded;
  padded.points = design.points;
  padded.block_size = size;
  padded.method = design.method;
  std::vector<bool> in_block(static_cast<size_t>(design.points));
  for (int b = 0; b < design.BlockCount(); ++b) {
    std::vector<int> block(design.Block(b).begin(), design.Block(b).end());
    std::fill(in_block.begin(), in_block.end(), false);
    for (int point : block) in_block[static_cast<size_t>(point)] = true;
    // Adds the smallest points not yet in the block; {2, 4} padded to 4 becomes {0, 1, 2, 4}.
    for (int point = 0; static_cast<int>(block.size()) < size; ++point) {
      if (!in_block[static_cast<size_t>(point)]) block.push_back(point);
    }
    padded.AddBlock(std::move(block));
  }
  SortBlocks(padded);
  return padded;
}

Wheel DesignWheel(const Design& design, int win, int right) {
  Wheel wheel;
  wheel.pick_size = design.block_size;
  wheel.numbers_used = design.points;
  wheel.win_size = win;
  wheel.right_size = right;
  wheel.positions.reserve(design.cells.size());
  // Wheel positions count from 1.
  for (uint8_t point : design.cells) wheel.positions.push_back(static_cast<uint8_t>(point + 1));
  return wheel;
}

bool CoversEverySet(const Design& design, int win, int right) {
  // Returns false, without running the check, for these block sizes and right sizes, and for a
  // design with no blocks.
  if (design.block_size < 1 || design.block_size > kMaxPickSize || design.BlockCount() == 0 ||
      win > design.block_size || right > kMaxRightSize || right > design.points) {
    return false;
  }
  return CheckGuarantee(DesignWheel(design, win, right), 0).holds();
}

}  // namespace wheels
