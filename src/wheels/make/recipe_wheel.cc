/*
 * Turns one recipe line into a wheel and decides whether a wheel kept from an earlier run stands
 * instead. KeptRecipeWheel reads the kept text file and accepts it only when it parses, has the
 * line's shape and validates. MakeRecipeWheel returns at once when that kept wheel already matches
 * the best known covering; otherwise it runs the search or the timed best construction and drops
 * the result unless it has fewer games. RecipeWheelComments builds the comment lines written above
 * the wheel's text form.
 */
#include "wheels/make/recipe_wheel.h"

#include "platform/files.h"
#include "wheels/core/known_sizes.h"
#include "wheels/make/best_wheel.h"
#include "wheels/make/wheel_text.h"

namespace wheels {

namespace {

// Whether the wheel wins t with t right (power numbers aside) in as few games as the best
// known covering.
bool AtBestKnownSize(const Wheel& wheel) {
  const int p = wheel.power_numbers;
  // Only a wheel that wins t with t right and is short of the full wheel has a covering size to
  // look up; the sizes are looked up less the power numbers, which join every game.
  if (wheel.win_size != wheel.right_size || wheel.win_size == wheel.pick_size) return false;
  const auto known =
      BestKnownCovering(wheel.numbers_used - p, wheel.pick_size - p, wheel.win_size - p);
  return known && wheel.GameCount() <= known->games;
}

}  // namespace

MadeWheel MakeRecipeWheel(const RecipeEntry& entry, int jobs, const Wheel* kept) {
  MadeWheel result;
  // Nothing is searched past a kept wheel at the best known size; result.wheel stays empty, which
  // is how the caller sees that the kept wheel stands.
  if (kept && AtBestKnownSize(*kept)) {
    result.kept_since = "the best known size";
    return result;
  }
  if (entry.best_seconds) {
    MakeRequest request = entry.request;
    request.jobs = jobs;
    // The kept wheel is handed to the best construction as well as compared below, so a best line
    // can start from it.
    result = MakeBestWheel(request, static_cast<double>(*entry.best_seconds),
                           kept ? std::optional<Wheel>(*kept) : std::nullopt);
  } else {
    result = MakeWheel(entry.request);
  }
  // A new wheel with as many games as the kept one also loses: kept 30 games, made 30 gives
  // "nothing smaller found" and an empty wheel. A failed making leaves the kept wheel too, its
  // error moved into kept_since.
  if (kept && (!result.wheel || result.wheel->GameCount() >= kept->GameCount())) {
    result.kept_since =
        result.wheel ? "nothing smaller found" : "nothing made (" + result.error + ")";
    result.wheel.reset();
  }
  return result;
}

std::optional<Wheel> KeptRecipeWheel(const std::string& path, const Wheel& shape) {
  if (!platform::FileExists(path)) return std::nullopt;
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  TextWheelRead read = ParseWheelText(std::string(bytes->begin(), bytes->end()));
  if (!read.wheel) return std::nullopt;
  const Wheel& kept = read.wheel->wheel;
  // A wheel of another shape, or one that fails validation, counts as absent, so the line is made
  // afresh rather than improved on.
  if (!SameShape(kept, shape) || !ValidateWheel(kept).empty()) return std::nullopt;
  return std::move(read.wheel->wheel);
}

std::vector<std::string> RecipeWheelComments(const std::string& recipe_name,
                                             const RecipeEntry& entry, const Wheel& wheel,
                                             const std::string& method) {
  const MakeRequest& r = entry.request;
  // The second comment repeats the recipe line's five sizes and its last two words, so the written
  // file tells which line made it.
  std::vector<std::string> comments = {
      DescribeWheel(wheel), "made by: wheelgen recipe " + recipe_name + ", line " +
                                std::to_string(r.pick_size) + " " + std::to_string(r.numbers_used) +
                                " " + std::to_string(r.win_size) + " " +
                                std::to_string(r.right_size) + " " +
                                std::to_string(r.power_numbers) + " " + RecipeMethodText(entry)};
  if (!method.empty()) comments.push_back("method: " + method);
  return comments;
}

}  // namespace wheels
