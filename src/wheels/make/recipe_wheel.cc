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

MadeWheel MakeRecipeWheel(const RecipeEntry& entry, int jobs, const Wheel* kept) {
  MadeWheel result;
  if (kept && AtBestKnownSize(*kept)) {
    result.kept_since = "the best known size";
    return result;
  }
  if (entry.best_seconds) {
    MakeRequest request = entry.request;
    request.jobs = jobs;
    result = MakeBestWheel(request, static_cast<double>(*entry.best_seconds),
                           kept ? std::optional<Wheel>(*kept) : std::nullopt);
  } else {
    result = MakeWheel(entry.request);
  }
  if (kept && (!result.wheel || result.wheel->GameCount() >= kept->GameCount())) {
    result.kept_since =
        result.wheel ? "nothing smaller found" : "nothing made (" + result.error + ")";
    result.wheel.reset();
  }
  return result;
}

}  // namespace wheels
