// One line of a recipe made into a wheel: the search of a SEED STEPS line, or `best` for the
// seconds of a best line. A wheel kept from an earlier run (the sample wheels) is improved on:
// a best line starts from it, and the new wheel replaces it only when it has fewer games.
#pragma once

#include <string>

#include "wheels/core/wheel.h"
#include "wheels/make/recipe.h"
#include "wheels/make/wheel_maker.h"

namespace wheels {

// The wheel of `entry` (empty, with kept_since saying why, when the kept wheel stands), `jobs`
// searches at once for a best line; `kept` (may be null) is the wheel of this line kept from
// before.
MadeWheel MakeRecipeWheel(const RecipeEntry& entry, int jobs, const Wheel* kept);

}  // namespace wheels
