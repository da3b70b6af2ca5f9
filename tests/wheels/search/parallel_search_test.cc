#include "wheels/search/parallel_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "wheels/core/guarantee_check.h"
#include "wheels/make/budget_wheel.h"
#include "wheels/make/wheel_maker.h"
#include "wheels/make/wheel_repair.h"

namespace {

using wheels::MakeRequest;

TEST(SearchOnCores, SameSeedBudgetAndJobsGiveTheSameWheelNoLargerThanOneJobs) {
  MakeRequest request{6, 18, 4, 4, 0, 42, 30000, {}};
  const auto one = wheels::MakeWheel(request);
  request.jobs = 3;
  const auto first = wheels::MakeWheel(request);
  const auto second = wheels::MakeWheel(request);
  ASSERT_TRUE(one.wheel && first.wheel && second.wheel);
  EXPECT_EQ(first.wheel->positions, second.wheel->positions);
  EXPECT_EQ(first.steps_used, second.steps_used);
  // Run 0 is the one-job search itself, so the best of three is never larger.
  EXPECT_LE(first.wheel->GameCount(), one.wheel->GameCount());
}

TEST(SearchOnCores, BudgetWheelsAreTheSameTwiceWithSeveralJobsAndWinNoFewerDrawsThanOneJob) {
  const std::pair<MakeRequest, int> cases[] = {
      {{6, 18, 3, 6, 0, 7, 5000, {}}, 5},
      {{5, 16, 3, 4, 1, 2, 5000, {}}, 9},
  };
  for (auto [request, games] : cases) {
    const auto one = wheels::MakeBudgetWheel(request, games);
    request.jobs = 3;
    const auto first = wheels::MakeBudgetWheel(request, games);
    const auto second = wheels::MakeBudgetWheel(request, games);
    ASSERT_TRUE(one.wheel && first.wheel && second.wheel) << one.error << first.error;
    SCOPED_TRACE(wheels::DescribeWheel(*first.wheel));
    EXPECT_EQ(first.wheel->positions, second.wheel->positions);
    EXPECT_EQ(first.steps_used, second.steps_used);
    EXPECT_GE(first.winning, one.winning);
    EXPECT_LT(first.winning, first.draws) << "the budget is too small for the guarantee";
  }
}

// A wheel for win 3 with 5 right over 18 numbers; empty when it could not be made.
wheels::Wheel ALottoWheel() {
  const auto made = wheels::MakeWheel({6, 18, 3, 5, 0, 5, 20000, {}});
  EXPECT_TRUE(made.wheel) << made.error;
  return made.wheel.value_or(wheels::Wheel{});
}

TEST(SearchOnCores, RepairsAreTheSameTwiceWithSeveralJobsAndAddNoMoreGamesThanOneJob) {
  // Its first two games miss many draws, so that the runs end with different counts of games.
  wheels::Wheel broken = ALottoWheel();
  ASSERT_GT(broken.GameCount(), 2);
  broken.positions.resize(2 * 6);
  wheels::ShapedSearchSettings settings;
  settings.seed = 3;
  settings.steps = 5000;
  const auto one = wheels::RepairWheel(broken, settings, 1);
  const auto first = wheels::RepairWheel(broken, settings, 3);
  const auto second = wheels::RepairWheel(broken, settings, 3);
  ASSERT_TRUE(one.wheel && first.wheel && second.wheel) << one.error << first.error;
  EXPECT_EQ(first.wheel->positions, second.wheel->positions);
  EXPECT_GT(first.added, 1);
  EXPECT_LE(first.added, one.added);
  EXPECT_TRUE(wheels::CheckGuarantee(*first.wheel).holds());
}

TEST(SearchOnCores, TheLowestRunThatReachesTheLowerBoundIsChosenHoweverTheThreadsRun) {
  // C(9,3,2) = 12 (the Steiner triple system) is the Schoenheim bound: every run gets there
  // quickly with a design of its own, the first to settle stops those after it, and run 0, the
  // one-job search, is always the one kept.
  const wheels::CoverProblem triples{9, 3, 2, 2};
  const wheels::SearchRun run = [&triples](const wheels::SearchSettings& s) {
    return wheels::FindCovering(triples, s);
  };
  const wheels::SearchSettings settings{9, UINT64_MAX, {}, {}, {}};
  const std::vector<uint64_t> alone = wheels::SearchOnCores(triples, settings, 1, run).blocks;
  ASSERT_EQ(alone.size(), 12u);
  wheels::SearchSettings second_run = settings;
  second_run.seed = wheels::JobSeed(settings.seed, 1);
  ASSERT_NE(run(second_run).blocks, alone);  // the runs do differ
  for (int repeat = 0; repeat < 5; ++repeat) {
    EXPECT_EQ(wheels::SearchOnCores(triples, settings, 4, run).blocks, alone) << repeat;
  }
}

TEST(SearchOnCores, ARepairThatOneGameMendsIsTheOneJobRepairHoweverTheThreadsRun) {
  // Every run gets back to a covering with one game added, the fewest there can be: the first
  // to get there stops those after it, and run 0, the one-job search, is the one kept.
  wheels::Wheel broken = ALottoWheel();
  ASSERT_GT(broken.GameCount(), 7);
  broken.positions.erase(broken.positions.begin() + 6 * 6, broken.positions.begin() + 7 * 6);
  ASSERT_FALSE(wheels::CheckGuarantee(broken).holds());
  wheels::ShapedSearchSettings settings;
  settings.seed = 11;
  settings.steps = UINT64_MAX;
  const auto alone = wheels::RepairWheel(broken, settings, 1);
  ASSERT_TRUE(alone.wheel) << alone.error;
  ASSERT_EQ(alone.added, 1);
  wheels::ShapedSearchSettings second_run = settings;
  second_run.seed = wheels::JobSeed(settings.seed, 1);
  const auto other = wheels::RepairWheel(broken, second_run, 1);
  ASSERT_TRUE(other.wheel) << other.error;
  ASSERT_NE(other.wheel->positions, alone.wheel->positions);  // the runs do differ
  for (int repeat = 0; repeat < 5; ++repeat) {
    const auto repaired = wheels::RepairWheel(broken, settings, 4);
    ASSERT_TRUE(repaired.wheel) << repaired.error;
    EXPECT_EQ(repaired.wheel->positions, alone.wheel->positions) << repeat;
  }
}

TEST(SearchOnCores, CallsTheCallersStopAndReportsOnItsOwnThreadAndStopsEveryRun) {
  const std::thread::id caller = std::this_thread::get_id();
  bool other_thread = false;
  int reported = 0;
  wheels::SearchSettings settings{1, UINT64_MAX, {}, {}, {}};
  settings.on_better = [&](int blocks) {
    other_thread = other_thread || std::this_thread::get_id() != caller;
    reported = blocks;
  };
  settings.should_stop = [&] {
    other_thread = other_thread || std::this_thread::get_id() != caller;
    return reported > 0;
  };
  // Win 4 with 4 right over 20 numbers never reaches its lower bound: only the stop ends it.
  const wheels::CoverProblem problem{20, 6, 4, 4};
  const wheels::SearchOutcome found = wheels::SearchOnCores(
      problem, settings, 2,
      [&problem](const wheels::SearchSettings& s) { return wheels::FindCovering(problem, s); });
  EXPECT_FALSE(other_thread);
  EXPECT_TRUE(found.stopped_early);
  ASSERT_FALSE(found.blocks.empty());
  EXPECT_LE(found.blocks.size(), static_cast<size_t>(reported));
}

TEST(SearchOnCores, RunsBeyondThoseAtOnceAreMadeInTurnAndTheBestOfAllIsKept) {
  // More runs than the cores: each is made, with its own seed, and the first of the smallest
  // is kept, as when every run ran at once.
  const wheels::CoverProblem problem{14, 5, 3, 3};
  const wheels::SearchRun run = [&problem](const wheels::SearchSettings& s) {
    return wheels::FindCovering(problem, s);
  };
  const wheels::SearchSettings settings{1, 3000, {}, {}, {}};
  const int jobs = std::max(8, wheels::DefaultJobs() + 3);  // run 6 is the smallest of 8
  std::vector<uint64_t> expected;
  int smaller_later = 0;  // runs after the first that beat every run before them
  for (int job = 0; job < jobs; ++job) {
    wheels::SearchSettings alone = settings;
    alone.seed = wheels::JobSeed(settings.seed, job);
    const std::vector<uint64_t> blocks = run(alone).blocks;
    if (expected.empty() || blocks.size() < expected.size()) {
      smaller_later += job > 0;
      expected = blocks;
    }
  }
  ASSERT_GT(smaller_later, 0) << "the first run is the best: the test would show nothing";
  EXPECT_EQ(wheels::SearchOnCores(problem, settings, jobs, run).blocks, expected);
}

TEST(RunsAtOnce, OneACoreAtMostAndOneAloneWhenARunTakesMoreThanTheMemoryAtOnce) {
  EXPECT_EQ(wheels::RunsAtOnce({49, 6, 3, 3}, 256), std::min(wheels::DefaultJobs(), 256));
  EXPECT_EQ(wheels::RunsAtOnce({49, 6, 3, 3}, 1), 1);
  // 18,643,560 draws of 7 among 40: hundreds of megabytes a run.
  EXPECT_EQ(wheels::RunsAtOnce({40, 7, 3, 7}, 256), 1);
  EXPECT_GT(wheels::JobsThatFit({40, 7, 3, 7}, 256), 1);  // yet several runs are made
}

TEST(JobsThatFit, FewerRunsWhenTheirStateWouldNotFitTogether) {
  EXPECT_EQ(wheels::JobsThatFit({49, 6, 3, 3}, 8), 8);
  const int huge = wheels::JobsThatFit({64, 6, 3, 5}, 64);  // 7.6 million 5-sets a run
  EXPECT_GE(huge, 1);
  EXPECT_LT(huge, 64);
  EXPECT_EQ(wheels::JobsThatFit({49, 6, 3, 3}, 0), 1);
}

}  // namespace
