// A recipe file lists wheels to make, one a line: K N W M P SEED STEPS (pick size, numbers
// used, win size, right size, power numbers, seed, step budget: the search alone), or
// K N W M P best SECONDS (the constructions and the searches of `wheelgen best` for that many
// seconds). Blank lines and text after '#' are ignored. A full wheel (W = M = K) ignores its
// seed and steps. Two lines may not ask for the same wheel (the same K N W M P), since both
// would be written to one file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheels/make/wheel_maker.h"

namespace wheels {

struct RecipeEntry {
  int line = 0;  // 1-based line of the recipe file
  MakeRequest request;
  std::optional<uint64_t> best_seconds;  // a `best` line: its seed and steps are unused
};

// The line's last two words as written: "SEED STEPS" or "best SECONDS".
std::string RecipeMethodText(const RecipeEntry& entry);

struct Recipe {
  std::vector<RecipeEntry> entries;
  std::string error;  // "line 3: ..." when the text is not a recipe
};

Recipe ParseRecipe(std::string_view text);

// The next line of `text` (without its end), which `text` then starts after.
std::string_view TakeLine(std::string_view& text);
// The blank-separated words of a line (blanks, tabs and a carriage return separate).
std::vector<std::string_view> Fields(std::string_view line);

// Part `part` of `parts` (1-based) when the entries are dealt out in turn, so that parts made
// side by side get a like mix of small and large wheels.
std::vector<RecipeEntry> RecipePart(const Recipe& recipe, int part, int parts);

}  // namespace wheels
