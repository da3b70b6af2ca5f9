#include "zazarez/generator_form.h"

#include <algorithm>

#include "text/text_format.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/known_sizes.h"
#include "wheels/search/cover_search.h"

namespace zazarez {

namespace {

constexpr uint64_t kSearchSeed = 1;
// Far beyond what any time limit lets the search use: the seconds decide.
constexpr uint64_t kUnboundedSteps = UINT64_MAX;

constexpr FieldInfo kFields[kFieldCount] = {
    {"Pick size:", 4, 7, "Numbers in each game, power numbers included (4 to 7)."},
    {"Numbers:", 4, 64, "How many numbers you play with the wheel (up to 64)."},
    {"Win:", 1, 7, "The wheel wins at least this many in one game ..."},
    {"Right:", 1, 15, "... whenever this many drawn numbers are among yours."},
    {"Power numbers:", 0, 3, "Numbers in every game, drawn apart from the others (0 to 3)."},
    {"Seconds:", 1, 3600, "How long to search for the smallest wheel (1 to 3600)."},
    {"Games:", 0, 9999, "Games to play: 0 makes as few as the guarantee needs."},
};

}  // namespace

const FieldInfo& InfoOf(int field) { return kFields[field]; }

std::string FormProblem(const GeneratorForm& form) {
  const int k = form.values[kPickSize];
  const int n = form.values[kNumbers];
  const int w = form.values[kWin];
  const int m = form.values[kRight];
  const int p = form.values[kPowerNumbers];
  if (n < k) return "Numbers must be at least the Pick size (" + std::to_string(k) + ").";
  if (w > k) return "Win can be at most the Pick size (" + std::to_string(k) + ").";
  if (m < w) return "Right must be at least Win (" + std::to_string(w) + ").";
  if (m > n) return "Right can be at most Numbers (" + std::to_string(n) + ").";
  if (m > w + 7) return "Right can be at most Win + 7 (" + std::to_string(w + 7) + ").";
  if (p >= k) return "A game must hold more than its power numbers.";
  if (p >= w) return "Win must be more than the power numbers, which are in every game.";
  const int most_games = std::min(wheels::kMaxGames, wheels::kMaxUnpackedBytes / k);
  if (form.values[kGames] > most_games) {
    return "Games can be at most " + std::to_string(most_games) + " for Pick size " +
           std::to_string(k) + ".";
  }
  const wheels::CoverProblem problem{n - p, k - p, w - p, m - p};
  const std::string search_problem = wheels::CheckCoverProblem(problem);
  if (!search_problem.empty()) {
    return "Too Large to Search: " + std::to_string(m) + " Right among " + std::to_string(n) +
           " Numbers.";
  }
  return "";
}

wheels::MakeRequest RequestOf(const GeneratorForm& form) {
  wheels::MakeRequest request;
  request.pick_size = form.values[kPickSize];
  request.numbers_used = form.values[kNumbers];
  request.win_size = form.values[kWin];
  request.right_size = form.values[kRight];
  request.power_numbers = form.values[kPowerNumbers];
  request.seed = kSearchSeed;
  request.steps = kUnboundedSteps;
  return request;
}

std::string MadeText(const wheels::Wheel& wheel) {
  std::string text = "Made: Win " + std::to_string(wheel.win_size) + " with " +
                     std::to_string(wheel.right_size) + " Right, " +
                     std::to_string(wheel.numbers_used) + " Nrs";
  if (wheel.power_numbers > 0) text += " (" + std::to_string(wheel.power_numbers) + " Power)";
  return text + " in " + text::Plural(wheel.GameCount(), "Game");
}

std::string BudgetShareText(const GeneratorForm& form, uint64_t winning, uint64_t draws) {
  return "Win " + std::to_string(form.values[kWin]) + ": " + wheels::FormatShare(winning, draws) +
         " %";
}

std::string BestKnownText(const wheels::Wheel& wheel) {
  if (wheel.power_numbers != 0 || wheel.win_size != wheel.right_size) return "";
  const auto known = wheels::BestKnownCovering(wheel.numbers_used, wheel.pick_size, wheel.win_size);
  if (!known) return "";
  return "Best Known: " + text::Plural(known->games, "Game");
}

}  // namespace zazarez
