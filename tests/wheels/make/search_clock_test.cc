/*
 * Drives SearchClock through a fake time and interrupt source the test sets between calls.
 * ShouldStop must leave room before the limit for analysing the best wheel so far. That room grows
 * as Better reports a larger wheel, and it shrinks to only kSearchStopSeconds when no analysis
 * follows. Limits().seconds_left never falls below kAnalysisSecondsAlwaysGiven, and a limit of 0
 * means no limit. OverrunLine reports a run that went past its limit.
 */
#include "wheels/make/search_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "wheels/core/prize_analysis.h"
#include "wheels/make/wheel_maker.h"

namespace {

using Clock = std::chrono::steady_clock;
using wheels::SearchClock;

// A clock whose time and Ctrl-C the test sets.
struct FakeTime {
  // The reported time is start plus seconds, so a test moves time by setting seconds.
  Clock::time_point start = Clock::now();
  double seconds = 0;
  bool interrupted = false;
  // Both lambdas capture this, so the FakeTime must outlive the clock, and later changes to
  // seconds or interrupted reach it.
  wheels::ClockSources Sources() {
    return {[this] {
              return start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(seconds));
            },
            [this] { return interrupted; }};
  }
};

wheels::Wheel Shape(int k, int n, int w, int m) {
  // The request has power 0, seed 1 and steps 0.
  return wheels::RequestedWheel({k, n, w, m, 0, 1, 0, {}});
}

TEST(SearchClock, StopsTheSearchInTimeForTheCheckOfTheBestWheelSoFar) {
  FakeTime time;
  const wheels::Wheel shape = Shape(6, 20, 3, 3);
  const double stop = wheels::kSearchStopSeconds;
  // Reserves for a best wheel of 10 and of 1000 games, with a 1.25 margin the test adds.
  const double small_walk = wheels::EstimatedAnalysisSeconds(shape, 10) * 1.25;
  const double large_walk = wheels::EstimatedAnalysisSeconds(shape, 1000) * 1.25;
  ASSERT_LT(small_walk, large_walk);
  // Large enough that the chosen time below stays positive.
  const double limit = 4 * (stop + large_walk);  // either analysis fits
  SearchClock clock(limit, shape, 10, 0, true, time.Sources());
  // This time sits midway between the two reserves before the limit. It passes while the best
  // wheel has 10 games and fails once Better(1000) is reported.
  time.seconds = limit - stop - (small_walk + large_walk) / 2;
  EXPECT_FALSE(clock.ShouldStop()) << "a small wheel's analysis leaves the search more time";
  // A larger best wheel takes longer to analyse, so the search ends earlier.
  clock.Better(1000);
  EXPECT_TRUE(clock.ShouldStop());
  // What is left is the time to the limit, but never less than kAnalysisSecondsAlwaysGiven.
  EXPECT_NEAR(clock.Limits().seconds_left,
              std::max(limit - time.seconds, wheels::kAnalysisSecondsAlwaysGiven), 1e-6);

  // Without the analysis, only the time to see the stop is kept.
  FakeTime later;
  // With false, no analysis follows, so the stop falls exactly kSearchStopSeconds before the
  // limit.
  SearchClock unwritten(limit, shape, 1000, 0, false, later.Sources());
  later.seconds = limit - stop - 1e-3;
  EXPECT_FALSE(unwritten.ShouldStop());
  later.seconds = limit - stop + 1e-6;
  EXPECT_TRUE(unwritten.ShouldStop());
}

TEST(SearchClock, CtrlCStopsAtOnceAndLeavesTheCheckAFewSeconds) {
  FakeTime time;
  // A limit of 0 never stops on time, even after 1e6 s, and its seconds_left is infinite.
  SearchClock unlimited(0, Shape(6, 20, 3, 3), 0, 0, true, time.Sources());
  time.seconds = 1e6;
  EXPECT_FALSE(unlimited.ShouldStop());
  EXPECT_EQ(unlimited.Limits().seconds_left, std::numeric_limits<double>::infinity());
  // An interrupt stops at once and leaves only the floor.
  time.interrupted = true;
  EXPECT_TRUE(unlimited.ShouldStop());
  EXPECT_EQ(unlimited.Limits().seconds_left, wheels::kAnalysisSecondsAlwaysGiven);

  // A run at or past its limit still leaves the check those few seconds, Ctrl-C or not: a wheel
  // whose prizes are not counted is not written.
  FakeTime late;
  SearchClock limited(60, Shape(6, 20, 3, 3), 0, 0, true, late.Sources());
  // Within 2 s of the limit, past it, and after an interrupt, the floor still applies.
  late.seconds = 58;
  EXPECT_NEAR(limited.Limits().seconds_left, wheels::kAnalysisSecondsAlwaysGiven, 1e-6);
  late.seconds = 70;
  EXPECT_NEAR(limited.Limits().seconds_left, wheels::kAnalysisSecondsAlwaysGiven, 1e-6);
  late.interrupted = true;
  EXPECT_NEAR(limited.Limits().seconds_left, wheels::kAnalysisSecondsAlwaysGiven, 1e-6);
  FakeTime early;
  SearchClock interrupted(60, Shape(6, 20, 3, 3), 0, 0, true, early.Sources());
  early.seconds = 1;
  // Early in the run, the remaining time is 60 - 1 = 59 s, until Ctrl-C cuts it to the floor.
  EXPECT_NEAR(interrupted.Limits().seconds_left, 59, 1e-6);
  early.interrupted = true;
  EXPECT_NEAR(interrupted.Limits().seconds_left, wheels::kAnalysisSecondsAlwaysGiven, 1e-6);
}

TEST(SearchClock, TellsARunPastItsLimitBeyondTheTimeToStopAndWrite) {
  struct Case {
    double limit;
    double took;
    bool interrupted;
    std::string line;
  } cases[] = {
      {10, 10.5, false, ""},
      {10, 10.6, false,
       "the run took 10.60 s, more than the 10 s given: the checks of the wheel after the "
       "search are never cut short"},
      {2.5, 4, false,
       "the run took 4.00 s, more than the 2.5 s given: the checks of the wheel after the "
       "search are never cut short"},
      {10, 30, true, ""},  // Ctrl-C says what became of the run instead
      {0, 1000, false, ""},
  };
  for (const Case& c : cases) {
    FakeTime time;
    SearchClock clock(c.limit, Shape(6, 20, 3, 3), 0, 0, true, time.Sources());
    time.seconds = c.took;
    time.interrupted = c.interrupted;
    EXPECT_EQ(clock.OverrunLine(), c.line) << c.limit << " " << c.took;
  }
}

}  // namespace
