#include "wheellib/combinations.h"

#include <algorithm>
#include <array>

#include "wheellib/wheel_limits.h"

namespace wheellib {

namespace {

// Pascal's triangle up to the largest n an identifier allows, and one more; saturating.
constexpr int kMaxN = kMaxNumbersUsed + 1;

struct BinomialTable {
  std::array<std::array<uint64_t, kMaxN + 1>, kMaxN + 1> value{};
  constexpr BinomialTable() {
    for (int n = 0; n <= kMaxN; ++n) {
      value[n][0] = 1;
      for (int k = 1; k <= n; ++k) {
        uint64_t a = value[n - 1][k - 1];
        uint64_t b = k <= n - 1 ? value[n - 1][k] : 0;
        value[n][k] = (a > UINT64_MAX - b) ? UINT64_MAX : a + b;
      }
    }
  }
};

const BinomialTable& Table() {
  static const BinomialTable table;
  return table;
}

}  // namespace

uint64_t Binomial(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  if (n <= kMaxN) return Table().value[n][k];
  // Beyond the table (not met by wheels): one row at a time, saturating.
  std::array<uint64_t, kMaxN + 1> row{};
  if (k > kMaxN) return UINT64_MAX;
  row[0] = 1;
  for (int m = 1; m <= n; ++m) {
    for (int j = std::min(m, k); j >= 1; --j) {
      row[j] = (row[j] > UINT64_MAX - row[j - 1]) ? UINT64_MAX : row[j] + row[j - 1];
    }
  }
  return row[k];
}

bool NextCombination(uint8_t* combo, int n, int k) {
  int j = k - 1;
  while (j >= 0 && combo[j] >= n - (k - 1 - j)) --j;
  if (j < 0) return false;
  ++combo[j];
  for (int i = j + 1; i < k; ++i) combo[i] = static_cast<uint8_t>(combo[i - 1] + 1);
  return true;
}

uint64_t CombinationIndex(const uint8_t* combo, int n, int k) {
  // Combinations before `combo`: for each place j, those that agree on the earlier places and
  // hold a smaller value x at place j, binomial(n - x, k - 1 - j) of them for each x.
  uint64_t index = 0;
  int previous = 0;
  for (int j = 0; j < k; ++j) {
    int value = combo[j];
    if (value <= previous || value > n - (k - 1 - j)) return kNotACombination;
    for (int x = previous + 1; x < value; ++x) index += Binomial(n - x, k - 1 - j);
    previous = value;
  }
  return index;
}

void CombinationAt(uint64_t index, int n, int k, uint8_t* combo) {
  int x = 1;
  for (int j = 0; j < k; ++j) {
    // Skip whole blocks of combinations that start place j with x.
    for (;;) {
      uint64_t block = Binomial(n - x, k - 1 - j);
      if (index < block) break;
      index -= block;
      ++x;
    }
    combo[j] = static_cast<uint8_t>(x);
    ++x;
  }
}

}  // namespace wheellib
