// One line of a recipe made into a wheel: the search of a SEED STEPS line, or `best` for the
// seconds of a best line. A wheel kept from an earlier run (the sample wheels) is improved on:
// a best line starts from it, and the new wheel replaces it only when it has fewer games.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wheels/core/wheel.h"
#include "wheels/make/recipe.h"
#include "wheels/make/wheel_maker.h"

namespace wheels {

// The wheel of `entry` (empty, with kept_since saying why, when the kept wheel stands), `jobs`
// searches at once for a best line; `kept` (may be null) is the wheel of this line kept from
// before.
MadeWheel MakeRecipeWheel(const RecipeEntry& entry, int jobs, const Wheel* kept);

// The wheel kept in the text form at `path`, when there is a sound one of `shape`'s shape;
// nullopt when there is none (no file, not a wheel, another shape), which the line then makes.
std::optional<Wheel> KeptRecipeWheel(const std::string& path, const Wheel& shape);

// The comment lines of the text form of `wheel`, made by the recipe file `recipe_name` from
// `entry`: what it is, the line that made it, and how (`method`, when the making names it).
std::vector<std::string> RecipeWheelComments(const std::string& recipe_name,
                                             const RecipeEntry& entry, const Wheel& wheel,
                                             const std::string& method);

}  // namespace wheels
