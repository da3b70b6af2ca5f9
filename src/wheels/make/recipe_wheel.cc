#include "wheels/make/recipe_wheel.h"

#include "wheels/core/known_sizes.h"
#include "wheels/make/best_wheel.h"

namespace wheels {

namespace {

// Whether the wheel wins t with t right (power numbers aside) in as few games as the best
// known covering.
bool AtBestKnownSize(const Wheel& wheel) {
  const int p = wheel.power_numbers;
  if (wheel.win_size != wheel.right_size || wheel.win_size == wheel.pick_size) return false;
  const auto known =
      BestKnownCovering(wheel.numbers_used - p, wheel.pick_size - p, wheel.win_size - p);
  return known && wheel.GameCount() <= known->games;
}

}  // namespace

RecipeWheel MakeRecipeWheel(const RecipeEntry& entry, int jobs, const Wheel* kept) {
  RecipeWheel result;
  if (kept && AtBestKnownSize(*kept)) {
    result.kept_since = "the best known size";
    return result;
  }
  if (entry.best_seconds) {
    MakeRequest request = entry.request;
    request.jobs = jobs;
    BestWheel best = MakeBestWheel(request, static_cast<double>(*entry.best_seconds),
                                   kept ? std::optional<Wheel>(*kept) : std::nullopt);
    result.made.wheel = std::move(best.wheel);
    result.made.error = best.error;
    result.method = best.method;
  } else {
    result.made = MakeWheel(entry.request);
  }
  if (kept && (!result.made.wheel || result.made.wheel->GameCount() >= kept->GameCount())) {
    result.kept_since =
        result.made.wheel ? "nothing smaller found" : "nothing made (" + result.made.error + ")";
    result.made.wheel.reset();
  }
  return result;
}

}  // namespace wheels
