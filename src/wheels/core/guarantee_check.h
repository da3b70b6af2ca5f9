// The exhaustive check of a wheel's guarantee alone, fast enough for wheels of 49 numbers and
// thousands of games: every w-subset that some game holds is marked in a table indexed by its
// combination number, then every m-set of the numbers is visited in lexicographic order
// (held_subset_walk.h), each prefix reusing the subsets of the prefix before it. A prefix that
// already holds a marked w-subset wins for every draw that starts with it, so the walk goes no
// deeper. The power positions are always among the drawn numbers, as in the
// prize analysis.
#pragma once

#include <cstdint>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels {

struct GuaranteeCheck {
  bool too_large = false;  // the walk could take too long; nothing is vouched for
  uint64_t draws = 0;      // the m-sets among the numbers used that hold the power positions
  uint64_t misses = 0;     // those no game meets in w positions
  // The first misses in lexicographic order, as positions 1..N (power positions first).
  std::vector<std::vector<int>> first_misses;

  bool holds() const { return !too_large && misses == 0; }
};

inline constexpr size_t kListedMisses = 10;

// Prefixes the walk may visit at most; a wheel whose walk could exceed this is refused.
inline constexpr uint64_t kMaxGuaranteeWalk = 4'000'000'000ULL;

// Whether the walk over the `right`-sets of `points` numbers (the power numbers left out)
// stays within kMaxGuaranteeWalk.
bool GuaranteeCheckable(int points, int right);

// `wheel` must pass ValidateWheel.
GuaranteeCheck CheckGuarantee(const Wheel& wheel, size_t listed = kListedMisses);

// 13983816 as "13,983,816".
std::string WithThousands(uint64_t value);

// "misses 462 of 13,983,816 draws with 6 right" (or "holds for all ...").
std::string DescribeGuaranteeCheck(const Wheel& wheel, const GuaranteeCheck& check);

}  // namespace wheels
