/*
 * Tests CheckMadeWheel, which always checks a made wheel's guarantee but counts its prizes only
 * when the limits leave time and no stop is asked for, saying why in its note otherwise. It also
 * tests AnalysisReserve, the seconds kept back from a run's limit for the search stop, the prize
 * analysis and any guarantee walks that must follow. Counted results are compared with
 * AnalyzeWheel, and reserves with EstimatedAnalysisSeconds.
 */
#include "wheels/make/made_wheel_check.h"

#include <gtest/gtest.h>

#include "wheels/core/prize_analysis.h"
#include "wheels/make/wheel_maker.h"

namespace {

using wheels::CheckLimits;

// Pick 6 over 20 numbers, win 3 with 3 right: an analysis long enough to be asked to stop.
wheels::Wheel TrueWheel() {
  const auto made = wheels::MakeWheel({6, 20, 3, 3, 0, 1, 5000, {}});
  return *made.wheel;
}

// Truncating to half the positions, rounded down to whole games of 6, leaves a wheel whose
// guarantee fails.
wheels::Wheel HalfOf(wheels::Wheel wheel) {
  wheel.positions.resize(wheel.positions.size() / 2 / 6 * 6);
  return wheel;
}

TEST(CheckMadeWheel, CountsThePrizesOnlyWhenTheAnalysisFitsAndChecksTheGuaranteeAlways) {
  // The first limits leave no seconds and no stop callback. The second leave ample seconds but ask
  // to stop at once.
  const CheckLimits no_time{0, nullptr};
  const CheckLimits stop_at_once{1e9, [] { return true; }};
  struct Case {
    const char* name;
    wheels::Wheel wheel;
    CheckLimits limits;
    bool counted;
    bool holds;
    const char* note;
  } cases[] = {
      {"time enough", TrueWheel(), {}, true, true, ""},
      {"no time left", TrueWheel(), no_time, false, true,
       "prize counts not counted: the analysis takes about "},
      {"stopped", TrueWheel(), stop_at_once, false, true,
       "prize counts not counted: the analysis was stopped before its end"},
      {"half the games, no time left", HalfOf(TrueWheel()), no_time, false, false, "prize counts"},
      {"half the games, stopped", HalfOf(TrueWheel()), stop_at_once, false, false, "prize counts"},
  };
  for (const auto& c : cases) {
    const wheels::MadeWheelCheck check = wheels::CheckMadeWheel(c.wheel, c.limits);
    // Uncounted results must carry all-zero counts, and the guarantee verdict must not depend on
    // whether counting ran.
    EXPECT_FALSE(check.too_large) << c.name;
    EXPECT_EQ(check.counted, c.counted) << c.name;
    EXPECT_EQ(check.guarantee_holds, c.holds) << c.name;
    EXPECT_EQ(check.note.rfind(c.note, 0), 0u) << c.name << ": " << check.note;
    const wheels::PrizeCounts counts =
        c.counted ? wheels::AnalyzeWheel(c.wheel).counts : wheels::PrizeCounts{};
    EXPECT_EQ(check.counts, counts) << c.name;
  }
}

TEST(AnalysisReserve, KeptForTheAnalysisWhenItFitsInHalfTheTimeAndForTheWalksThatMustFollow) {
  const wheels::Wheel shape = TrueWheel();
  const int games = shape.GameCount();
  const double estimate = wheels::EstimatedAnalysisSeconds(shape, games);
  ASSERT_GT(estimate, 0);
  // One walk is taken here as costing 1.25 times the analysis estimate.
  const double walk = estimate * 1.25;
  const double stop = wheels::kSearchStopSeconds;
  struct Case {
    double limit;
    int required_walks;  // 1: a budget wheel's guarantee lines before the prize analysis
    double reserve;
  } cases[] = {
      {2 * (stop + walk), 0, stop + walk},                 // the analysis fits
      {2 * (stop + walk) - estimate, 0, stop},             // it does not: the stop alone
      {2 * (stop + 2 * walk), 1, stop + 2 * walk},         // the guarantee lines and the analysis
      {2 * (stop + 2 * walk) - estimate, 1, stop + walk},  // the guarantee lines alone
      {2 * (stop + walk) - estimate, 1, stop + walk - estimate / 2},  // half for the lines
  };
  // The reserve never exceeds half the limit. In the last case, half of 2(stop + walk) − estimate
  // is stop + walk − estimate/2, so that is what is kept, not the full stop + walk the guarantee
  // lines would take.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(wheels::AnalysisReserve(shape, games, c.limit, c.required_walks), c.reserve)
        << c.limit << " s, " << c.required_walks << " walks";
  }
  // More games take longer.
  EXPECT_GT(wheels::EstimatedAnalysisSeconds(shape, 2 * shape.GameCount()), estimate);
}

}  // namespace
