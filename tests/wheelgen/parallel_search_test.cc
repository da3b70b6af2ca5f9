#include "wheelgen/parallel_search.h"

#include <gtest/gtest.h>

#include <thread>

#include "wheelgen/wheel_maker.h"

namespace {

using wheelgen::MakeRequest;

TEST(SearchOnCores, SameSeedBudgetAndJobsGiveTheSameWheelNoLargerThanOneJobs) {
  MakeRequest request{6, 18, 4, 4, 0, 42, 30000, {}};
  const auto one = wheelgen::MakeWheel(request);
  request.jobs = 3;
  const auto first = wheelgen::MakeWheel(request);
  const auto second = wheelgen::MakeWheel(request);
  ASSERT_TRUE(one.wheel && first.wheel && second.wheel);
  EXPECT_EQ(first.wheel->positions, second.wheel->positions);
  EXPECT_EQ(first.steps_used, second.steps_used);
  // Run 0 is the one-job search itself, so the best of three is never larger.
  EXPECT_LE(first.wheel->GameCount(), one.wheel->GameCount());
}

TEST(SearchOnCores, TheLowestRunThatReachesTheLowerBoundIsChosenHoweverTheThreadsRun) {
  // C(9,3,2) = 12 (the Steiner triple system) is the Schoenheim bound: every run gets there
  // quickly with a design of its own, the first to settle stops those after it, and run 0, the
  // one-job search, is always the one kept.
  const wheelgen::CoverProblem triples{9, 3, 2, 2};
  const wheelgen::SearchRun run = [&triples](const wheelgen::SearchSettings& s) {
    return wheelgen::FindCovering(triples, s);
  };
  const wheelgen::SearchSettings settings{9, UINT64_MAX, {}, {}, {}};
  const std::vector<uint64_t> alone = wheelgen::SearchOnCores(triples, settings, 1, run).blocks;
  ASSERT_EQ(alone.size(), 12u);
  wheelgen::SearchSettings second_run = settings;
  second_run.seed = wheelgen::JobSeed(settings.seed, 1);
  ASSERT_NE(run(second_run).blocks, alone);  // the runs do differ
  for (int repeat = 0; repeat < 5; ++repeat) {
    EXPECT_EQ(wheelgen::SearchOnCores(triples, settings, 4, run).blocks, alone) << repeat;
  }
}

TEST(SearchOnCores, CallsTheCallersStopAndReportsOnItsOwnThreadAndStopsEveryRun) {
  const std::thread::id caller = std::this_thread::get_id();
  bool other_thread = false;
  int reported = 0;
  wheelgen::SearchSettings settings{1, UINT64_MAX, {}, {}, {}};
  settings.on_better = [&](int blocks) {
    other_thread = other_thread || std::this_thread::get_id() != caller;
    reported = blocks;
  };
  settings.should_stop = [&] {
    other_thread = other_thread || std::this_thread::get_id() != caller;
    return reported > 0;
  };
  // Win 4 with 4 right over 20 numbers never reaches its lower bound: only the stop ends it.
  const wheelgen::CoverProblem problem{20, 6, 4, 4};
  const wheelgen::SearchOutcome found = wheelgen::SearchOnCores(
      problem, settings, 2,
      [&problem](const wheelgen::SearchSettings& s) { return wheelgen::FindCovering(problem, s); });
  EXPECT_FALSE(other_thread);
  EXPECT_TRUE(found.stopped_early);
  ASSERT_FALSE(found.blocks.empty());
  EXPECT_LE(found.blocks.size(), static_cast<size_t>(reported));
}

TEST(JobsThatFit, FewerRunsWhenTheirStateWouldNotFitTogether) {
  EXPECT_EQ(wheelgen::JobsThatFit({49, 6, 3, 3}, 8), 8);
  const int huge = wheelgen::JobsThatFit({64, 6, 3, 5}, 64);  // 7.6 million 5-sets a run
  EXPECT_GE(huge, 1);
  EXPECT_LT(huge, 64);
  EXPECT_EQ(wheelgen::JobsThatFit({49, 6, 3, 3}, 0), 1);
}

}  // namespace
