#include "wheels/core/subset_marks.h"

#include <algorithm>

#include "wheellib/combinations.h"

namespace wheels {

namespace {

// Bit tables up to this many subsets (32 MB); beyond it the marked ranks are kept sorted.
constexpr uint64_t kMaxDenseMarks = uint64_t{1} << 28;

}  // namespace

bool SubsetMarks::Has(uint64_t rank) const {
  if (dense) return (bits[rank >> 6] >> (rank & 63)) & 1;
  return std::binary_search(sorted.begin(), sorted.end(), rank);
}

SubsetMarks MarkGameSubsets(const Wheel& wheel, int size, const BinomialRows& binomial) {
  const int n = wheel.StoredNumbersUsed();
  const int k = wheel.StoredPickSize();
  const int p = wheel.power_numbers;
  SubsetMarks marks;
  const uint64_t subsets = wheellib::Binomial(n, size);
  marks.dense = subsets <= kMaxDenseMarks;
  if (marks.dense) marks.bits.assign((subsets + 63) / 64, 0);
  int points[kMaxPickSize];
  uint8_t places[kMaxPickSize];  // 1-based places in the game of the subset's points
  for (int g = 0; g < wheel.GameCount(); ++g) {
    for (int i = 0; i < k; ++i) {
      points[i] = wheel.positions[static_cast<size_t>(g) * wheel.pick_size + p + i] - p - 1;
    }
    for (int i = 0; i < size; ++i) places[i] = static_cast<uint8_t>(i + 1);
    do {
      uint64_t rank = 0;
      for (int i = 0; i < size; ++i) rank += binomial[points[places[i] - 1]][i + 1];
      if (marks.dense) {
        marks.bits[rank >> 6] |= uint64_t{1} << (rank & 63);
      } else {
        marks.sorted.push_back(rank);
      }
    } while (wheellib::NextCombination(places, k, size));
  }
  if (!marks.dense) {
    std::sort(marks.sorted.begin(), marks.sorted.end());
    marks.sorted.erase(std::unique(marks.sorted.begin(), marks.sorted.end()), marks.sorted.end());
  }
  return marks;
}

}  // namespace wheels
