#include "wheels/make/best_wheel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/child_work.h"
#include "wheels/constructions/finite_geometry.h"
#include "wheels/core/guarantee_check.h"

namespace wheels {
namespace {

MakeRequest Request(int k, int n, int w, int m, int p = 0) { return {k, n, w, m, p}; }

// Every pair of 7 points with the smallest point not in it: 15 different blocks.
std::optional<Design> EveryPair(const DesignProblem&, const Design*, Deadline) {
  Design design;
  design.points = 7;
  design.block_size = 3;
  design.method = "every pair";
  for (int a = 0; a < 7; ++a) {
    for (int b = a + 1; b < 7; ++b) design.AddBlock({a, b, a > 0 ? 0 : b > 1 ? 1 : 2});
  }
  SortBlocks(design);
  return design;
}

std::optional<Design> Fano(const DesignProblem&, const Design*, Deadline) {
  return ProjectiveFlats(2, 2, 1);
}

std::optional<Design> FanoLessALine(const DesignProblem&, const Design*, Deadline) {
  Design design = *ProjectiveFlats(2, 2, 1);
  design.cells.resize(design.cells.size() - 3);
  design.method = "too few lines";
  return design;
}

std::optional<Design> Nothing(const DesignProblem&, const Design*, Deadline) {
  return std::nullopt;
}

TEST(BestWheel, KeepsTheSmallestCheckedDesignWhicheverMethodCameFirst) {
  const BestMethod larger_first[] = {{"pairs", EveryPair}, {"fano", Fano}};
  const BestMethod smaller_first[] = {{"fano", Fano}, {"pairs", EveryPair}};
  for (const auto& methods :
       {std::span<const BestMethod>(larger_first), std::span<const BestMethod>(smaller_first)}) {
    const MadeWheel best = MakeBestWheel(Request(3, 7, 2, 2), 0, std::nullopt, methods);
    ASSERT_TRUE(best.wheel) << best.error;
    EXPECT_EQ(best.wheel->GameCount(), 7);
    EXPECT_EQ(best.method, "lines of PG(2,2)");
  }
}

// The caller's stop, asked before each method, ends the methods with the best so far; every
// smaller checked design is told as it is found.
TEST(BestWheel, AStopKeepsTheBestSoFarAndEachSmallerDesignIsTold) {
  const BestMethod methods[] = {{"pairs", EveryPair}, {"fano", Fano}};
  MakeRequest request = Request(3, 7, 2, 2);
  int asked = 0;
  std::vector<int> told;
  request.should_stop = [&asked] { return ++asked > 1; };
  request.on_better = [&told](int games) { told.push_back(games); };
  const MadeWheel stopped = MakeBestWheel(request, 0, std::nullopt, methods);
  ASSERT_TRUE(stopped.wheel);
  EXPECT_EQ(stopped.wheel->GameCount(), 15);
  EXPECT_TRUE(stopped.stopped_early);
  EXPECT_EQ(told, std::vector<int>{15});

  request.should_stop = [] { return false; };
  told.clear();
  const MadeWheel whole = MakeBestWheel(request, 0, std::nullopt, methods);
  ASSERT_TRUE(whole.wheel);
  EXPECT_EQ(whole.wheel->GameCount(), 7);
  EXPECT_FALSE(whole.stopped_early);
  EXPECT_EQ(told, (std::vector<int>{15, 7}));
}

TEST(BestWheel, AStopWhileTheSolverRunsEndsItWithinASecondAndKeepsTheBestWheelSoFar) {
  // Win 3 with 4 right over 25 numbers: the orbit search's solver runs for minutes in the time
  // it is given. The stop is asked for once a solver's child has run half a second (as Esc in
  // ZAZAREZ would be), and the search is asked again and again while the child runs (it draws
  // the progress line).
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::optional<Clock::time_point> child_seen;
  std::optional<Clock::time_point> stopped_at;
  uint64_t children_at_stop = 0;
  int asked_while_child_ran = 0;
  MakeRequest request = Request(6, 25, 3, 4);
  request.jobs = 2;
  request.should_stop = [&] {
    if (stopped_at) return true;
    if (platform::RunningChildren() > 0) {
      ++asked_while_child_ran;
      if (!child_seen) child_seen = Clock::now();
    }
    const bool stop =
        (child_seen && Clock::now() - *child_seen >= std::chrono::milliseconds(500)) ||
        Clock::now() - start >= std::chrono::seconds(120);
    if (stop) {
      stopped_at = Clock::now();
      children_at_stop = platform::ChildrenStarted();
    }
    return stop;
  };
  const MadeWheel best = MakeBestWheel(request, 1000);
  const double after_stop = std::chrono::duration<double>(Clock::now() - *stopped_at).count();
  ASSERT_TRUE(child_seen) << "no solve ran long enough to be stopped";
  EXPECT_LT(after_stop, 3.0) << "the search went on after the stop";
  EXPECT_GE(asked_while_child_ran, 3);
  EXPECT_EQ(platform::ChildrenStarted(), children_at_stop) << "a solve started after the stop";
  EXPECT_EQ(platform::RunningChildren(), 0);
  EXPECT_TRUE(best.stopped_early);
  ASSERT_TRUE(best.wheel) << best.error;  // what the constructions made before the solve
  EXPECT_TRUE(CheckGuarantee(*best.wheel).holds());
}

// A start wheel that holds its guarantee is the smallest so far: only a smaller design replaces
// it. One that fails is rejected, and the methods make the wheel alone.
TEST(BestWheel, StartsFromAGivenWheelThatHolds) {
  const BestMethod pairs[] = {{"pairs", EveryPair}};
  MakeRequest request = Request(3, 7, 2, 2);
  std::optional<Wheel> start = DesignWheel(*ProjectiveFlats(2, 2, 1), 2, 2);
  const MadeWheel kept = MakeBestWheel(request, 0, start, pairs);
  ASSERT_TRUE(kept.wheel);
  EXPECT_EQ(kept.wheel->GameCount(), 7);
  EXPECT_EQ(kept.method, kStartMethod);
  EXPECT_TRUE(kept.rejected.empty());

  start->positions.resize(start->positions.size() - 3);  // a line less
  const MadeWheel made = MakeBestWheel(request, 0, start, pairs);
  ASSERT_TRUE(made.wheel);
  EXPECT_EQ(made.wheel->GameCount(), 15);
  EXPECT_EQ(made.method, "every pair");
  EXPECT_EQ(made.rejected,
            std::vector<std::string>{"the wheel given: not of this shape, or fails the guarantee"});
}

TEST(BestWheel, RejectsADesignThatFailsItsGuarantee) {
  const BestMethod methods[] = {{"pairs", EveryPair}, {"broken", FanoLessALine}};
  const MadeWheel best = MakeBestWheel(Request(3, 7, 2, 2), 0, std::nullopt, methods);
  ASSERT_TRUE(best.wheel);
  EXPECT_EQ(best.wheel->GameCount(), 15);
  ASSERT_EQ(best.rejected.size(), 1u);
  EXPECT_EQ(best.rejected[0], "broken: too few lines fails the guarantee");

  const BestMethod none[] = {{"nothing", Nothing}, {"broken", FanoLessALine}};
  const MadeWheel nothing = MakeBestWheel(Request(3, 7, 2, 2), 0, std::nullopt, none);
  EXPECT_FALSE(nothing.wheel);
  EXPECT_EQ(nothing.error, "no method made a wheel");
}

TEST(BestWheel, ConstructionsMakeTheSteinerSystemAndPowerNumbersJoinEveryGame) {
  const MadeWheel best = MakeBestWheel(Request(6, 22, 3, 3), 0);
  ASSERT_TRUE(best.wheel) << best.error;
  EXPECT_EQ(BestWheelLine(*best.wheel, best.method),
            "pick 6, 22 numbers, 77 games, win 3 with 3 right  (Steiner system S(3,6,22); best "
            "known 77)");

  // One power number: the Steiner system on the other 22 positions, win 4 with 4 right.
  const MadeWheel power = MakeBestWheel(Request(7, 23, 4, 4, 1), 0);
  ASSERT_TRUE(power.wheel) << power.error;
  EXPECT_EQ(power.wheel->GameCount(), 77);
  EXPECT_EQ(ValidateWheel(*power.wheel), "");
  EXPECT_TRUE(CheckGuarantee(*power.wheel).holds());

  // Win 3 with 6 right, from coverings of two halves.
  const MadeWheel split = MakeBestWheel(Request(6, 20, 3, 6), 0);
  ASSERT_TRUE(split.wheel) << split.error;
  EXPECT_TRUE(CheckGuarantee(*split.wheel).holds());
  EXPECT_EQ(BestWheelLine(*split.wheel, split.method).find("(split into parts of"),
            std::string("pick 6, 20 numbers, 20 games, win 3 with 6 right  ").size());
}

TEST(BestWheel, RefusesWhatNoWheelCanBe) {
  EXPECT_EQ(MakeBestWheel(Request(6, 5, 3, 3), 0).error,
            "5 numbers used: must lie within 6..130 for pick 6");
  EXPECT_EQ(MakeBestWheel(Request(6, 120, 3, 3), 0).error,
            "best makes wheels of at most 99 numbers besides the power numbers");
  EXPECT_EQ(MakeBestWheel(Request(10, 60, 5, 12, 3), 0).error,
            "too many draws to check every one; nothing made");
  // The full wheel is the only one that wins 6 with 6 right.
  EXPECT_EQ(MakeBestWheel(Request(6, 8, 6, 6), 0).wheel->GameCount(), 28);
}

}  // namespace
}  // namespace wheels
