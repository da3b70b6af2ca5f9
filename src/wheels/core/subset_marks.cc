/*
 * Marks, by colex rank, every subset of one size of the stored positions that some game holds. The
 * marks are a bit table when the ranks fit kMaxDenseMarks, or else a sorted list without repeats
 * that Has searches.
 */
#include "wheels/core/subset_marks.h"

#include <algorithm>

#include "wheellib/combinations.h"

namespace wheels {

namespace {

// Bit tables up to this many subsets (32 MB); beyond it the marked ranks are kept sorted.
constexpr uint64_t kMaxDenseMarks = uint64_t{1} << 28;

}  // namespace

bool SubsetMarks::Has(uint64_t rank) const {
  // The word is rank >> 6 and the bit is rank & 63, so rank 130 is bit 2 of word 2.
  if (dense) return (bits[rank >> 6] >> (rank & 63)) & 1;
  return std::binary_search(sorted.begin(), sorted.end(), rank);
}

SubsetMarks MarkGameSubsets(const Wheel& wheel, int size, const SubsetRanks& ranks) {
  const int n = wheel.StoredNumbersUsed();
  const int k = wheel.StoredPickSize();
  const int p = wheel.power_numbers;
  SubsetMarks marks;
  const uint64_t subsets = wheellib::Binomial(n, size);
  marks.dense = subsets <= kMaxDenseMarks;
  if (marks.dense) marks.bits.assign((subsets + 63) / 64, 0);
  int points[kMaxPickSize];
  for (int g = 0; g < wheel.GameCount(); ++g) {
    for (int i = 0; i < k; ++i) {
      // Shifts past the P power positions to 0-based stored points.
      points[i] = wheel.positions[static_cast<size_t>(g) * wheel.pick_size + p + i] - p - 1;
    }
    ranks.ForEachSubsetRank(std::span<const int>(points, static_cast<size_t>(k)), size,
                            [&marks](uint64_t rank) {
                              if (marks.dense) {
                                marks.bits[rank >> 6] |= uint64_t{1} << (rank & 63);
                              } else {
                                marks.sorted.push_back(rank);
                              }
                            });
  }
  if (!marks.dense) {
    std::sort(marks.sorted.begin(), marks.sorted.end());
    // Games that share a subset each push its rank once; sorting and dropping the repeats lets
    // binary_search work.
    marks.sorted.erase(std::unique(marks.sorted.begin(), marks.sorted.end()), marks.sorted.end());
  }
  return marks;
}

}  // namespace wheels
