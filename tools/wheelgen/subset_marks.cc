/*
 * Records which subsets of a given size, taken from the stored (non-power) positions, lie inside
 * some game of a wheel. Each subset is named by its combinatorial rank. MakeBinomialRows builds
 * the table of binomial coefficients once. MarkGameSubsets uses that table to rank every subset of
 * every game, and Has answers membership afterwards. The table must have rows up to n - 1 and
 * columns up to `size`.
 */
#include "wheelgen/subset_marks.h"

#include <algorithm>

#include "wheellib/combinations.h"

namespace wheelgen {

namespace {

// Bit tables up to this many subsets (32 MB); beyond it the marked ranks are kept sorted.
constexpr uint64_t kMaxDenseMarks = uint64_t{1} << 28;

}  // namespace

// binomial[x][j] = C(x, j) for every x up to `points` and every j up to `largest_subset`.
BinomialRows MakeBinomialRows(int points, int largest_subset) {
  BinomialRows binomial(static_cast<size_t>(points) + 1,
                        std::vector<uint64_t>(static_cast<size_t>(largest_subset) + 1));
  for (int x = 0; x <= points; ++x) {
    for (int j = 0; j <= largest_subset; ++j) binomial[x][j] = Binomial(x, j);
  }
  return binomial;
}

bool SubsetMarks::Has(uint64_t rank) const {
  // Rank 70, for example, is bit 6 of word 1.
  if (dense) return (bits[rank >> 6] >> (rank & 63)) & 1;
  return std::binary_search(sorted.begin(), sorted.end(), rank);
}

SubsetMarks MarkGameSubsets(const Wheel& wheel, int size, const BinomialRows& binomial) {
  const int n = wheel.StoredNumbersUsed();
  const int k = wheel.StoredPickSize();
  const int p = wheel.power_numbers;
  SubsetMarks marks;
  const uint64_t subsets = Binomial(n, size);
  marks.dense = subsets <= kMaxDenseMarks;
  // One bit per possible subset, rounded up to whole words: 65 subsets need 2 words.
  if (marks.dense) marks.bits.assign((subsets + 63) / 64, 0);
  int points[kMaxPickSize];
  int index[kMaxPickSize];
  for (int g = 0; g < wheel.GameCount(); ++g) {
    for (int i = 0; i < k; ++i) {
      // Skips the p power positions of the game's row and maps stored position p + 1 to point 0.
      points[i] = wheel.positions[static_cast<size_t>(g) * wheel.pick_size + p + i] - p - 1;
    }
    for (int i = 0; i < size; ++i) index[i] = i;
    while (true) {
      uint64_t rank = 0;
      // For points {0, 2, 3} with size 2, the pair (2, 3) ranks C(2,1) + C(3,2) = 5, and the pair
      // (0, 3) ranks 0 + 3 = 3.
      for (int i = 0; i < size; ++i) rank += binomial[points[index[i]]][i + 1];
      if (marks.dense) {
        marks.bits[rank >> 6] |= uint64_t{1} << (rank & 63);
      } else {
        marks.sorted.push_back(rank);
      }
      int i = size - 1;
      while (i >= 0 && index[i] == k - size + i) --i;
      if (i < 0) break;
      ++index[i];
      for (int j = i + 1; j < size; ++j) index[j] = index[j - 1] + 1;
    }
  }
  if (!marks.dense) {
    // Games sharing a subset add its rank again, and Has needs a sorted list for binary search.
    std::sort(marks.sorted.begin(), marks.sorted.end());
    marks.sorted.erase(std::unique(marks.sorted.begin(), marks.sorted.end()), marks.sorted.end());
  }
  return marks;
}

}  // namespace wheelgen
