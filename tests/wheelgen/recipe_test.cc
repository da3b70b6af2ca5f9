/*
 * Checks that ParseRecipe turns a recipe text into entries of seven numbers, each tagged with the
 * line it came from, and that it names the first line it refuses. Also checks how RecipePart deals
 * those entries out to numbered parts.
 */
#include "wheelgen/recipe.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseRecipe, ReadsLinesSkippingCommentsAndBlanks) {
  const auto recipe = wheelgen::ParseRecipe(
      "# pick 6\n"
      "6 12 3 4 0 7 50000\n"
      "\n"
      "  7 13\t4 5 1 8 60000   # power variant\r\n"
      "6 7 6 6 0 0 0");
  ASSERT_EQ(recipe.error, "");
  ASSERT_EQ(recipe.entries.size(), 3u);
  const auto& second = recipe.entries[1];
  EXPECT_EQ(second.line, 4);
  // The fields come in the order of the error text: K N W M P SEED STEPS.
  EXPECT_EQ((std::vector<uint64_t>{uint64_t(second.request.pick_size), uint64_t(second.request.numbers_used),
                                   uint64_t(second.request.win_size), uint64_t(second.request.right_size),
                                   uint64_t(second.request.power_numbers), second.request.seed,
                                   second.request.steps}),
            (std::vector<uint64_t>{7, 13, 4, 5, 1, 8, 60000}));
  EXPECT_EQ(recipe.entries[2].line, 5);
}

TEST(ParseRecipe, NamesTheLineThatIsNotARecipe) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"6 12 3 4 0 7\n", "line 1: expected K N W M P SEED STEPS"},
      {"\n6 12 3 4 0 7 50000 9\n", "line 2: expected K N W M P SEED STEPS"},
      {"6 12 3 x 0 7 50000\n", "line 1: 'x' is not a number in range"},
      {"6 256 3 4 0 7 50000\n", "line 1: '256' is not a number in range"},
      {"6 12 3 4 0 -7 50000\n", "line 1: '-7' is not a number in range"},
      // Only the seed and steps differ: both lines would write 63112.BIN.
      {"6 12 3 4 0 7 50000\n6 12 3 5 0 7 50000\n6 12 3 4 0 8 90000\n",
       "line 3: the same wheel as line 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(wheelgen::ParseRecipe(c.text).error, c.error) << c.text;
}

TEST(RecipePart, DealsTheEntriesOutInTurn) {
  const auto recipe = wheelgen::ParseRecipe(
      "4 5 2 2 0 1 0\n4 6 2 2 0 1 0\n4 7 2 2 0 1 0\n4 8 2 2 0 1 0\n4 9 2 2 0 1 0\n");
  ASSERT_EQ(recipe.error, "");
  struct Case {
    int part;
    int parts;
    std::vector<int> lines;
  } cases[] = {
      {1, 1, {1, 2, 3, 4, 5}},
      {1, 2, {1, 3, 5}},
      {2, 2, {2, 4}},
      {3, 3, {3}},
      {6, 6, {}},
  };
  // Part p of parts takes lines p, p + parts, and so on. For example, 1 of 2 gives 1, 3, 5, and
  // part 6 of 6 gets nothing from five entries.
  for (const auto& c : cases) {
    std::vector<int> lines;
    for (const auto& entry : wheelgen::RecipePart(recipe, c.part, c.parts)) lines.push_back(entry.line);
    EXPECT_EQ(lines, c.lines) << c.part << "/" << c.parts;
  }
}

}  // namespace
