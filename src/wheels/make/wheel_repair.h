// Mending a wheel whose stated guarantee fails: its games stay as they are, and the fewest games
// the search finds are added so that every draw it missed is won (a greedy start over the
// missed draws, then the search drops the weakest added game and moves the others until they
// cover again, as long as it may).
#pragma once

#include <optional>
#include <string>

#include "wheels/core/wheel.h"
#include "wheels/make/made_wheel.h"
#include "wheels/search/budget_search.h"

namespace wheels {

// The made wheel is the wheel given and the games added (`added`); `missed` and `draws` count
// the draws it missed. The search runs `jobs` times at once (see parallel_search.h), the fewest
// games added kept.
MadeWheel RepairWheel(const Wheel& wheel, const ShapedSearchSettings& settings, int jobs = 1);

}  // namespace wheels
