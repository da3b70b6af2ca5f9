// What a wheel's coverage says in words: the guarantees it really holds, the strongest of them,
// and the table of shares that `wheelgen check --coverage` prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wheels/core/coverage.h"

namespace wheels {

// "97.31": the share in percent with two decimals, rounded down, so that "100.00" means all.
std::string FormatShare(uint64_t part, uint64_t whole);

// The smallest win a guarantee is worth stating with: 2, and above the power numbers, which
// win their own count in every game.
int LowestStatedWin(int power_numbers);

struct Guarantee {
  int win = 0;
  int right = 0;
};

// The largest W >= `lowest_win` (and >= k - 6, the smallest win a wheel can be named with) that
// holds with some M (W <= M <= k), with its smallest M.
std::optional<Guarantee> StrongestGuarantee(const Coverage& coverage, int lowest_win);

// One line for each W from LowestStatedWin to k: "Win 3 with 4 Right: guaranteed" with the
// smallest M that holds, or "Win 5: not guaranteed (97.31 % of the draws with 6 right)".
std::vector<std::string> GuaranteeLines(const Coverage& coverage);

// The shares as a table, a row for each M, a column for each W <= M.
std::vector<std::string> CoverageTable(const Coverage& coverage);

}  // namespace wheels
