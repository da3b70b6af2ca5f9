/*
 * Parses recipe text where each non-blank line names one wheel in seven whitespace-separated
 * fields. These are K N W M P followed by either SEED STEPS or the word "best" and SECONDS; '#'
 * starts a comment anywhere on a line. Parsing stops at the first malformed line, out-of-range
 * field, or repeat of a K N W M P already given. RecipeMethodText turns an entry's last two fields
 * back into text, and RecipePart deals the entries round-robin among parts.
 */
#include "wheels/make/recipe.h"

#include <cstdint>
#include <map>
#include <tuple>

#include "text/whole_number.h"

namespace wheels {

using text::ParseWholeNumber;

namespace {

// A day: far beyond what one wheel of a recipe is given.
constexpr uint64_t kMostRecipeSeconds = 86400;

}  // namespace

// Returns the text up to the next newline and moves `text` past it. A last line without a newline
// leaves `text` empty, which ends ParseRecipe's loop.
std::string_view TakeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return line;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

Recipe ParseRecipe(std::string_view text) {
  Recipe recipe;
  std::map<std::tuple<int, int, int, int, int>, int> line_of_wheel;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    std::string_view line = TakeLine(text);
    // With no '#', find returns npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    if (fields.size() != 7) {
      recipe.error = where + "expected K N W M P SEED STEPS or K N W M P best SECONDS";
      return recipe;
    }
    const bool best = fields[5] == "best";
    uint64_t values[7] = {};
    for (int i = 0; i < 7; ++i) {
      // The word "best" is not parsed, so the seed stays 0 for such a line.
      if (best && i == 5) continue;
      // K, N, W, M and P must each fit 0..255, "best" seconds may be at most a day, and a seed or
      // step count may be any 64-bit value.
      const uint64_t max = i < 5 ? 255 : best ? kMostRecipeSeconds : UINT64_MAX;
      const std::optional<uint64_t> value = ParseWholeNumber(fields[i], max);
      if (!value) {
        recipe.error = where + "'" + std::string(fields[i]) + "' is not a number in range";
        return recipe;
      }
      values[i] = *value;
    }
    RecipeEntry entry;
    entry.line = line_number;
    entry.request.pick_size = static_cast<int>(values[0]);
    entry.request.numbers_used = static_cast<int>(values[1]);
    entry.request.win_size = static_cast<int>(values[2]);
    entry.request.right_size = static_cast<int>(values[3]);
    entry.request.power_numbers = static_cast<int>(values[4]);
    entry.request.seed = values[5];
    entry.request.steps = best ? 0 : values[6];
    if (best) entry.best_seconds = values[6];
    const MakeRequest& r = entry.request;
    // The key leaves out seed and steps, so the same wheel asked for twice with different seeds is
    // still refused.
    const auto [first, added] = line_of_wheel.try_emplace(
        {r.pick_size, r.numbers_used, r.win_size, r.right_size, r.power_numbers}, line_number);
    if (!added) {
      recipe.error = where + "the same wheel as line " + std::to_string(first->second);
      return recipe;
    }
    recipe.entries.push_back(entry);
  }
  return recipe;
}

std::string RecipeMethodText(const RecipeEntry& entry) {
  // The test is whether `best_seconds` was set, so a "best 0" line still prints as "best 0".
  if (entry.best_seconds) return "best " + std::to_string(*entry.best_seconds);
  return std::to_string(entry.request.seed) + " " + std::to_string(entry.request.steps);
}

// Parts are numbered from 1. With 3 parts, part 2 takes entries 1, 4, 7 and so on. A `parts` of 0
// or less, or a part outside 1..parts, yields no entries.
std::vector<RecipeEntry> RecipePart(const Recipe& recipe, int part, int parts) {
  std::vector<RecipeEntry> entries;
  for (size_t i = 0; i < recipe.entries.size(); ++i) {
    if (parts > 0 && static_cast<int>(i % static_cast<size_t>(parts)) == part - 1) {
      entries.push_back(recipe.entries[i]);
    }
  }
  return entries;
}

}  // namespace wheels
