/*
 * Covers the recipe text format, where a line reads K N W M P followed by either SEED STEPS or
 * "best SECONDS". ParseRecipe turns the text into entries tagged with their line numbers, or
 * returns the first error. RecipePart deals the entries among parallel parts. MakeRecipeWheel
 * builds the wheel for one entry and decides whether it replaces a wheel already kept.
 */
#include "wheels/make/recipe.h"

#include <gtest/gtest.h>

#include "wheels/make/recipe_wheel.h"
#include "wheels/make/wheel_maker.h"

namespace {

TEST(ParseRecipe, ReadsLinesSkippingCommentsAndBlanks) {
  const auto recipe = wheels::ParseRecipe(
      "# pick 6\n"
      "6 12 3 4 0 7 50000\n"
      "\n"
      "  7 13\t4 5 1 8 60000   # power variant\r\n"
      "6 7 6 6 0 0 0");
  ASSERT_EQ(recipe.error, "");
  ASSERT_EQ(recipe.entries.size(), 3u);
  const auto& second = recipe.entries[1];
  EXPECT_EQ(second.line, 4);
  // The fields come in order: pick, numbers used, win, right, power, seed, steps.
  EXPECT_EQ((std::vector<uint64_t>{
                uint64_t(second.request.pick_size), uint64_t(second.request.numbers_used),
                uint64_t(second.request.win_size), uint64_t(second.request.right_size),
                uint64_t(second.request.power_numbers), second.request.seed, second.request.steps}),
            (std::vector<uint64_t>{7, 13, 4, 5, 1, 8, 60000}));
  EXPECT_EQ(recipe.entries[2].line, 5);
  // A seed line carries no best_seconds.
  EXPECT_FALSE(recipe.entries[2].best_seconds);
  // RecipeMethodText gives back the method part of the line as written.
  EXPECT_EQ(wheels::RecipeMethodText(second), "8 60000");
}

TEST(ParseRecipe, ABestLineGivesItsSeconds) {
  // The keyword "best" replaces SEED STEPS with a time in seconds.
  const auto recipe = wheels::ParseRecipe("6 49 3 6 0 best 600\n");
  ASSERT_EQ(recipe.error, "");
  ASSERT_EQ(recipe.entries.size(), 1u);
  EXPECT_EQ(recipe.entries[0].best_seconds, 600u);
  EXPECT_EQ(recipe.entries[0].request.numbers_used, 49);
  EXPECT_EQ(wheels::RecipeMethodText(recipe.entries[0]), "best 600");
}

TEST(ParseRecipe, NamesTheLineThatIsNotARecipe) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"6 12 3 4 0 7\n", "line 1: expected K N W M P SEED STEPS or K N W M P best SECONDS"},
      {"\n6 12 3 4 0 7 50000 9\n",
       "line 2: expected K N W M P SEED STEPS or K N W M P best SECONDS"},
      {"6 12 3 4 0 best 86401\n", "line 1: '86401' is not a number in range"},
      {"6 12 3 4 0 Best 60\n", "line 1: 'Best' is not a number in range"},
      {"6 12 3 x 0 7 50000\n", "line 1: 'x' is not a number in range"},
      {"6 256 3 4 0 7 50000\n", "line 1: '256' is not a number in range"},
      {"6 12 3 4 0 -7 50000\n", "line 1: '-7' is not a number in range"},
      // Only the seed and steps differ: both lines would write 63112.BIN.
      {"6 12 3 4 0 7 50000\n6 12 3 5 0 7 50000\n6 12 3 4 0 8 90000\n",
       "line 3: the same wheel as line 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(wheels::ParseRecipe(c.text).error, c.error) << c.text;
}

// Part i of n takes entries i, i+n, i+2n and so on. With 5 entries, part 6 of 6 gets none.
TEST(RecipePart, DealsTheEntriesOutInTurn) {
  const auto recipe = wheels::ParseRecipe(
      "4 5 2 2 0 1 0\n4 6 2 2 0 1 0\n4 7 2 2 0 1 0\n4 8 2 2 0 1 0\n4 9 2 2 0 1 0\n");
  ASSERT_EQ(recipe.error, "");
  struct Case {
    int part;
    int parts;
    std::vector<int> lines;
  } cases[] = {
      {1, 1, {1, 2, 3, 4, 5}}, {1, 2, {1, 3, 5}}, {2, 2, {2, 4}}, {3, 3, {3}}, {6, 6, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> lines;
    for (const auto& entry : wheels::RecipePart(recipe, c.part, c.parts))
      lines.push_back(entry.line);
    EXPECT_EQ(lines, c.lines) << c.part << "/" << c.parts;
  }
}

// A kept wheel stands unless the line makes a smaller one; a best line starts from it, and a
// kept wheel at the best known size is not searched again.
TEST(MakeRecipeWheel, ReplacesAKeptWheelOnlyByASmallerOne) {
  using wheels::MakeRecipeWheel;
  // Parses a one-line recipe and takes its entry; at(0) throws if the parse gave none.
  const auto line = [](const char* text) { return wheels::ParseRecipe(text).entries.at(0); };
  // Every 6 of 10 numbers wins 3 with 3 right too, in 210 games; best makes 10.
  wheels::Wheel every_six = *wheels::MakeFullWheel(6, 10, 0).wheel;
  every_six.win_size = every_six.right_size = 3;
  // Even with 0 seconds, best reaches 10 games, fewer than 210, so the kept wheel is replaced and
  // no reason is given.
  const auto smaller = MakeRecipeWheel(line("6 10 3 3 0 best 0"), 1, &every_six);
  ASSERT_TRUE(smaller.wheel) << smaller.error << smaller.kept_since;
  EXPECT_EQ(smaller.wheel->GameCount(), 10);
  EXPECT_EQ(smaller.kept_since, "");

  // The 10-game wheel is kept, and no new wheel is returned.
  const auto at_best_known = MakeRecipeWheel(line("6 10 3 3 0 best 0"), 1, &*smaller.wheel);
  EXPECT_FALSE(at_best_known.wheel);
  EXPECT_EQ(at_best_known.kept_since, "the best known size");

  // No table for win 3 with 6 right: best runs, from the kept wheel, and finds none smaller.
  const auto first = MakeRecipeWheel(line("6 20 3 6 0 best 0"), 1, nullptr);
  ASSERT_TRUE(first.wheel) << first.error;
  EXPECT_FALSE(first.method.empty());
  const auto again = MakeRecipeWheel(line("6 20 3 6 0 best 0"), 1, &*first.wheel);
  EXPECT_FALSE(again.wheel);
  EXPECT_EQ(again.kept_since, "nothing smaller found");
  // A search line is judged alike.
  const auto searched = MakeRecipeWheel(line("6 20 3 6 0 1 0"), 1, &*first.wheel);
  EXPECT_FALSE(searched.wheel);
  EXPECT_NE(searched.kept_since, "");
}

}  // namespace
