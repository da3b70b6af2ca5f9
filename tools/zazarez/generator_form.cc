/*
 * Describes, checks and reports the fields of a wheel-generator form. InfoOf gives each field's
 * label, bounds and help from a table built on first use. FormProblem checks the values in a fixed
 * order and returns the first broken rule as a sentence, or an empty string. RequestOf turns the
 * values into a make request with a fixed seed and no step limit, so only the time limit ends a
 * search. The text functions word a made wheel, a budget wheel's share of winning draws, and the
 * best known size.
 */
#include "zazarez/generator_form.h"

#include <array>

#include "text/text_format.h"
#include "wheellib/wheel_limits.h"
#include "wheellib/wheel_validity.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/known_sizes.h"
#include "wheels/search/cover_search.h"

namespace zazarez {

namespace {

// Every search starts from this same seed.
constexpr uint64_t kSearchSeed = 1;
// Far beyond what any time limit lets the search use: the seconds decide.
constexpr uint64_t kUnboundedSteps = UINT64_MAX;

constexpr int kMostSeconds = 3600;
constexpr int kMostGamesTyped = 9999;  // what the field's four places hold

std::string Bounds(int low, int high) {
  return "(" + std::to_string(low) + " to " + std::to_string(high) + ")";
}

// The wheels of the libraries here (wheellib/wheel_limits.h), as far as the search takes them.
std::array<FieldInfo, kFieldCount> MakeFields() {
  using wheellib::kMaxLibraryPickSize;
  using wheellib::kMinLibraryPickSize;
  using wheels::kMaxSearchPoints;
  const int most_power = wheellib::kMaxPowerNumbers;
  // InfoOf indexes this array by field number, so the i-th entry describes field i.
  return {{
      {"Pick size:", kMinLibraryPickSize, kMaxLibraryPickSize,
       "Numbers in each game, power numbers included " +
           Bounds(kMinLibraryPickSize, kMaxLibraryPickSize) + "."},
      {"Numbers:", kMinLibraryPickSize, kMaxSearchPoints,
       "How many numbers you play with the wheel (up to " + std::to_string(kMaxSearchPoints) +
           ")."},
      {"Win:", 1, kMaxLibraryPickSize, "The wheel wins at least this many in one game ..."},
      {"Right:", 1, wheellib::kMaxRightSize,
       "... whenever this many drawn numbers are among yours."},
      {"Power numbers:", 0, most_power,
       "Numbers in every game, drawn apart from the others " + Bounds(0, most_power) + "."},
      {"Seconds:", 1, kMostSeconds,
       "How long to search for the smallest wheel " + Bounds(1, kMostSeconds) + "."},
      {"Games:", 0, kMostGamesTyped, "Games to play: 0 makes as few as the guarantee needs."},
  }};
}

}  // namespace

const FieldInfo& InfoOf(int field) {
  // The static table is built on the first call only and shared by all later calls.
  static const std::array<FieldInfo, kFieldCount> fields = MakeFields();
  // `field` must lie in 0..kFieldCount - 1; it is not checked.
  return fields[static_cast<size_t>(field)];
}

std::string FormProblem(const GeneratorForm& form) {
  const int k = form.values[kPickSize];
  const int n = form.values[kNumbers];
  const int w = form.values[kWin];
  const int m = form.values[kRight];
  const int p = form.values[kPowerNumbers];
  // Games 0 asks for a wheel, which breaks no rule of games.
  const wheellib::WheelFields wheel{k, p, n, form.values[kGames], w, m};
  using enum wheellib::WheelVerdict;
  const auto breaks = [&wheel](wheellib::WheelVerdict rule) {
    return wheellib::Breaks(wheel, rule);
  };
  // Rules are checked in order and the first broken one is told: with K = 6 and N = 5, the Numbers
  // message comes even when Win is also wrong.
  if (breaks(kNumbersBelowPick)) {
    return "Numbers must be at least the Pick size (" + std::to_string(k) + ").";
  }
  if (breaks(kWinAbovePick)) return "Win can be at most the Pick size (" + std::to_string(k) + ").";
  if (breaks(kRightBelowWin)) return "Right must be at least Win (" + std::to_string(w) + ").";
  if (breaks(kRightAboveNumbers)) {
    return "Right can be at most Numbers (" + std::to_string(n) + ").";
  }
  if (breaks(kRightTooFarAboveWin)) {
    const int most = wheellib::kMaxRightAboveWin;
    return "Right can be at most Win + " + std::to_string(most) + " (" + std::to_string(w + most) +
           ").";
  }
  if (breaks(kNoStoredPositions)) return "A game must hold more than its power numbers.";
  // With P >= W the power numbers in every game would win W alone, leaving nothing to search.
  if (p >= w) return "Win must be more than the power numbers, which are in every game.";
  // Both game limits are told as the one most-games figure for this pick size.
  if (breaks(kTooManyGames) || breaks(kTooManyUnpackedBytes)) {
    return "Games can be at most " + std::to_string(wheellib::MostGames(k)) + " for Pick size " +
           std::to_string(k) + ".";
  }
  // The search works on the numbers beyond the power numbers. Any fault it finds becomes the one
  // "too large" sentence built from M and N.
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
  // The step limit is never the one reached: the time limit decides.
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
  // Only the Win field is read from the form; the share of winning draws is written as a
  // percentage.
  return "Win " + std::to_string(form.values[kWin]) + ": " + wheels::FormatShare(winning, draws) +
         " %";
}

std::string BestKnownText(const wheels::Wheel& wheel) {
  // A best known size is looked up only for a wheel without power numbers whose Win equals its
  // Right; otherwise, or when none is known, the text is empty.
  if (wheel.power_numbers != 0 || wheel.win_size != wheel.right_size) return "";
  const auto known = wheels::BestKnownCovering(wheel.numbers_used, wheel.pick_size, wheel.win_size);
  if (!known) return "";
  return "Best Known: " + text::Plural(known->games, "Game");
}

}  // namespace zazarez
