/*
 * These tests check the generator form: its default values, the problem text FormProblem gives for
 * a form that cannot make a wheel (empty when it can), how RequestOf copies the fields into a
 * search request, and the wording of MadeText and BestKnownText.
 */
#include "zazarez/generator_form.h"

#include <gtest/gtest.h>

namespace zazarez {
namespace {

// The fields go in this order: pick size, numbers, win, right, power numbers, seconds (always 10
// here), then games, where 0 is the default.
GeneratorForm Form(uint16_t k, uint16_t n, uint16_t w, uint16_t m, uint16_t p, uint16_t games = 0) {
  GeneratorForm form;
  form.values = {k, n, w, m, p, 10, games};
  return form;
}

TEST(GeneratorForm, StartsWithAWinThreeWithThreeRightWheelOverTen) {
  EXPECT_EQ(GeneratorForm().values, (std::array<uint16_t, kFieldCount>{6, 10, 3, 3, 0, 10, 0}));
  EXPECT_EQ(FormProblem(GeneratorForm()), "");
}

TEST(GeneratorForm, TellsWhatKeepsAFormFromMakingAWheel) {
  const struct {
    GeneratorForm form;
    const char* problem;
  } cases[] = {
      {Form(6, 5, 3, 3, 0), "Numbers must be at least the Pick size (6)."},
      {Form(5, 10, 6, 6, 0), "Win can be at most the Pick size (5)."},
      {Form(6, 10, 4, 3, 0), "Right must be at least Win (4)."},
      {Form(6, 10, 3, 11, 0), "Right can be at most Numbers (10)."},
      {Form(6, 20, 3, 11, 0), "Right can be at most Win + 7 (10)."},
      {Form(4, 10, 4, 4, 4), "A game must hold more than its power numbers."},
      {Form(6, 10, 2, 3, 2), "Win must be more than the power numbers, which are in every game."},
      {Form(6, 64, 3, 9, 0), "Too Large to Search: 9 Right among 64 Numbers."},
      {Form(7, 20, 4, 5, 0, 9361), "Games can be at most 9360 for Pick size 7."},
      {Form(7, 20, 4, 5, 0, 9360), ""},
      {Form(6, 20, 4, 5, 1), ""},
      {Form(7, 7, 7, 7, 0), ""},
  };
  // The order of the checks matters. For example, Form(6, 20, 3, 11, 0) passes Right at most
  // Numbers (11 ≤ 20) but fails Right at most Win + 7 (3 + 7 = 10). The games limit for Pick size
  // 7 is exact: 9360 passes and 9361 fails.
  for (const auto& c : cases) EXPECT_EQ(FormProblem(c.form), c.problem);
}

TEST(GeneratorForm, AsksTheSearchForTheFormsWheel) {
  const wheels::MakeRequest request = RequestOf(Form(6, 20, 4, 5, 1));
  EXPECT_EQ(request.pick_size, 6);
  EXPECT_EQ(request.numbers_used, 20);
  EXPECT_EQ(request.win_size, 4);
  EXPECT_EQ(request.right_size, 5);
  EXPECT_EQ(request.power_numbers, 1);
  // The time limit ends the search, not a step budget.
  EXPECT_GT(request.steps, uint64_t{1} << 60);
}

TEST(GeneratorForm, NamesTheWheelMadeAndTheBestKnownSize) {
  wheels::Wheel wheel;
  wheel.pick_size = 6;
  wheel.numbers_used = 10;
  wheel.win_size = 3;
  wheel.right_size = 3;
  // 18 positions at pick size 6 make 3 games.
  wheel.positions.assign(6 * 3, 1);
  EXPECT_EQ(MadeText(wheel), "Made: Win 3 with 3 Right, 10 Nrs in 3 Games");
  EXPECT_EQ(BestKnownText(wheel), "Best Known: 10 Games");  // also the proven fewest
  wheel.numbers_used = 12;
  wheel.win_size = wheel.right_size = 4;
  EXPECT_EQ(BestKnownText(wheel), "Best Known: 41 Games");  // an upper bound only
  wheel.right_size = 5;
  EXPECT_EQ(BestKnownText(wheel), "");  // no table for win 4 with 5 right
  wheel.power_numbers = 1;
  // Six positions leave one game, so the text uses "Game" in the singular.
  wheel.positions.resize(6);
  EXPECT_EQ(MadeText(wheel), "Made: Win 4 with 5 Right, 12 Nrs (1 Power) in 1 Game");
}

}  // namespace
}  // namespace zazarez
