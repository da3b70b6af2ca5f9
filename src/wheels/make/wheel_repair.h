// Mending a wheel whose stated guarantee fails: its games stay as they are, and the fewest games
// the search finds are added so that every draw it missed is won (a greedy start over the
// missed draws, then the search drops the weakest added game and moves the others until they
// cover again, as long as it may).
#pragma once

#include <optional>
#include <string>

#include "wheels/core/wheel.h"
#include "wheels/search/budget_search.h"

namespace wheels {

struct RepairedWheel {
  std::optional<Wheel> wheel;  // the wheel's games, then those added; empty on error
  bool already_holds = false;  // nothing to mend: `wheel` is the wheel as it was
  uint64_t missed = 0;         // the draws the wheel missed
  uint64_t draws = 0;          // the draws with M right
  int added = 0;
  std::string error;
};

// The search runs `jobs` times at once (see parallel_search.h), the fewest games added kept.
RepairedWheel RepairWheel(const Wheel& wheel, const ShapedSearchSettings& settings, int jobs = 1);

}  // namespace wheels
