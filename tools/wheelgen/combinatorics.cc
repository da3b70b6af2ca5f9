#include "wheelgen/combinatorics.h"

#include <limits>

namespace wheelgen {

uint64_t Binomial(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  if (k > n - k) k = n - k;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  uint64_t result = 1;
  for (int i = 1; i <= k; ++i) {
    // result * (n - k + i) / i is exact at every step; the values only grow, so a product
    // that would overflow means the answer is (at least nearly) out of range.
    const uint64_t factor = static_cast<uint64_t>(n - k + i);
    if (result > kMax / factor) return kMax;
    result = result * factor / static_cast<uint64_t>(i);
  }
  return result;
}

bool NextCombination(std::vector<int>& combo, int n) {
  const int size = static_cast<int>(combo.size());
  int i = size - 1;
  while (i >= 0 && combo[i] == n - size + i) --i;
  if (i < 0) return false;
  ++combo[i];
  for (int j = i + 1; j < size; ++j) combo[j] = combo[j - 1] + 1;
  return true;
}

}  // namespace wheelgen
