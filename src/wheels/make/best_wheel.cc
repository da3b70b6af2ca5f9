/*
 * Finds the smallest wheel for a request by running a list of methods in turn on the wheel with
 * its power numbers taken out. Each method gets an even share of the time left and the smallest
 * design so far. A request that wins k with k right skips the methods and is made as every
 * combination. A start wheel of the asked shape that passes the guarantee check seeds the smallest
 * design. Each design a method returns is checked for shape, padded and checked against every draw
 * before it replaces the smallest. The winning design's games are then appended to the requested
 * wheel and checked against the library's game limit.
 */
#include "wheels/make/best_wheel.h"

#include <algorithm>

#include "wheels/constructions/covering_plan.h"
#include "wheels/constructions/lotto_split.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/core/known_sizes.h"
#include "wheels/search/cover_search.h"
#include "wheels/search/orbit_search.h"
#include "wheels/search/parallel_search.h"
#include "wheels/search/wheel_blocks.h"

namespace wheels {

namespace {

using Clock = std::chrono::steady_clock;

// The fewest blocks any design for `problem` can have, as far as is known.
uint64_t LowerBound(const DesignProblem& p) {
  // The general covering bound comes first; for a covering (win equals right) a catalogued lower
  // bound can only raise it, since the larger of the two is kept.
  uint64_t bound = CoveringLowerBound({p.points, p.block_size, p.win, p.right});
  if (p.win == p.right) {
    if (const auto known = BestKnownCovering(p.points, p.block_size, p.win)) {
      bound = std::max<uint64_t>(bound, static_cast<uint64_t>(known->lower_bound));
    }
  }
  return bound;
}

// Planned designs beyond this many blocks (far beyond any wheel) are not made.
constexpr uint64_t kMostBuiltBlocks = 1'000'000;

// For a covering the planner's Size is asked before Build, so a design planned beyond
// kMostBuiltBlocks is never built; the split construction is given the same cap. The smallest
// design and the deadline are ignored here: the caller compares the result and the constructions
// are not timed.
std::optional<Design> Constructions(const DesignProblem& p, const Design*, Deadline) {
  CoveringPlanner planner;
  if (p.win == p.right) {
    if (planner.Size(p.points, p.block_size, p.win) > kMostBuiltBlocks) return std::nullopt;
    return planner.Build(p.points, p.block_size, p.win);
  }
  return SplitLottoDesign(p.points, p.block_size, p.win, p.right, kMostBuiltBlocks, planner);
}

// Negative once the deadline has passed; Orbits reads zero or less as no time left.
double SecondsUntil(Deadline deadline) {
  return std::chrono::duration<double>(deadline - Clock::now()).count();
}

// The orbit search; its design only when it is smaller than the smallest so far.
std::optional<Design> Orbits(const DesignProblem& p, const Design* smallest, Deadline deadline) {
  const CoverProblem problem{p.points, p.block_size, p.win, p.right};
  // A problem the cover search rejects, or no time left, gives no design rather than an error, and
  // the check's message is dropped.
  if (!CheckCoverProblem(problem).empty() || SecondsUntil(deadline) <= 0) return std::nullopt;
  const std::optional<OrbitDesign> found =
      OrbitSearch(problem, SecondsUntil(deadline), static_cast<int>(LowerBound(p)), p.should_stop);
  // A design with as many blocks as the smallest is discarded too, since it is no gain.
  if (!found || (smallest && found->blocks.size() >= static_cast<size_t>(smallest->BlockCount()))) {
    return std::nullopt;
  }
  return DesignOfBlocks(p.points, p.block_size, found->blocks, "orbits of " + found->group);
}

// The annealing search on every core the problem allows, from the smallest design so far when
// there is one; the result only when it is smaller.
std::optional<Design> Annealing(const DesignProblem& p, const Design* smallest, Deadline deadline) {
  const CoverProblem problem{p.points, p.block_size, p.win, p.right};
  if (!CheckCoverProblem(problem).empty() || Clock::now() >= deadline) return std::nullopt;
  SearchSettings settings;
  // With steps at half the largest uint64, only the deadline and the caller's stop end the search
  // in practice.
  settings.seed = 1;
  settings.steps = UINT64_MAX / 2;
  // The lambda holds `p` by reference, so the problem must outlive the search; the caller's stop
  // is asked only when one is set.
  settings.should_stop = [deadline, &p] {
    return Clock::now() >= deadline || (p.should_stop && p.should_stop());
  };
  settings.on_better = p.on_better;
  // Starting from the smallest design's blocks lets the annealing work on it instead of beginning
  // afresh.
  if (smallest) settings.start = DesignBlocks(*smallest);
  const SearchOutcome found =
      SearchOnCores(problem, settings, p.jobs,
                    [&problem](const SearchSettings& run) { return FindCovering(problem, run); });
  if (found.blocks.empty() ||
      (smallest && found.blocks.size() >= static_cast<size_t>(smallest->BlockCount()))) {
    return std::nullopt;
  }
  // The start is named only when the smallest design had fewer blocks than a positive
  // found.greedy_blocks: with a smallest of 80 and greedy_blocks of 90 the name is "annealing
  // search from " plus the smallest design's method; with a smallest of 95 it is plain "annealing
  // search".
  const bool from_start =
      smallest && found.greedy_blocks > 0 &&
      static_cast<size_t>(smallest->BlockCount()) < static_cast<size_t>(found.greedy_blocks);
  return DesignOfBlocks(
      p.points, p.block_size, found.blocks,
      from_start ? "annealing search from " + smallest->method : "annealing search");
}

// MakeBestWheel runs these in this order, so the searches start from whatever the constructions
// made.
const BestMethod kMethods[] = {
    {"constructions", Constructions},
    {"orbit search", Orbits},
    {"annealing search", Annealing},
};

// The start wheel's games without the power numbers, when it has the shape `asked`.
std::optional<Design> StartDesign(const Wheel& w, const Wheel& asked) {
  // A wheel of another shape, or one ValidateWheel refuses, gives nullopt; MakeBestWheel then
  // records it as rejected.
  if (!SameShape(w, asked) || !ValidateWheel(w).empty()) return std::nullopt;
  const CoverProblem stored = StoredProblem(asked);
  if (stored.points > 64) return std::nullopt;  // the search's blocks hold 64 points
  return DesignOfBlocks(stored.points, stored.block_size, WheelBlocks(w), kStartMethod);
}

}  // namespace

// The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const BestMethod> BestMethods() { return kMethods; }

MadeWheel MakeBestWheel(const MakeRequest& r, double seconds,
                        const std::optional<Wheel>& start_wheel,
                        std::span<const BestMethod> methods) {
  MadeWheel result;
  const Wheel asked = RequestedWheel(r);
  result.error = RequestedWheelProblem(asked);
  if (!result.error.empty()) return result;
  // Win k with k right needs every k-set of the numbers played, so nothing smaller exists and no
  // method is run.
  if (r.win_size == r.pick_size && r.right_size == r.pick_size) {
    result = MakeFullWheel(r.pick_size, r.numbers_used, r.power_numbers);
    result.method = "every combination";
    return result;
  }
  // Once the caller asks to stop, every method after is told so without asking again.
  std::function<bool()> stop;
  if (r.should_stop) {
    // `r` and `result` are held by reference; the assignment inside the || records the caller's
    // answer in result.stopped_early, which the returned MadeWheel carries.
    stop = [&r, &result] {
      return result.stopped_early || (result.stopped_early = r.should_stop());
    };
  }
  const CoverProblem stored = StoredProblem(asked);
  // Jobs is raised to 1 when the request gives zero or less.
  const DesignProblem problem{stored.points, stored.block_size,   stored.win,
                              stored.right,  std::max(r.jobs, 1), stop,
                              r.on_better};
  if (problem.points > kMaxDesignPoints) {
    result.error = "best makes wheels of at most " + std::to_string(kMaxDesignPoints) +
                   " numbers besides the power numbers";
    return result;
  }
  if (!GuaranteeCheckable(problem.points, problem.right)) {
    result.error = "too many draws to check every one; nothing made";
    return result;
  }
  const Clock::time_point start = Clock::now();
  // Negative seconds count as zero, so each method then gets a deadline of the present moment.
  const auto budget = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
  std::optional<Design> smallest;
  if (start_wheel) {
    smallest = StartDesign(*start_wheel, asked);
    // Both a start wheel StartDesign refuses and one that fails the guarantee leave no smallest
    // design and one rejected line.
    if (!smallest || !CoversEverySet(*smallest, problem.win, problem.right)) {
      smallest.reset();
      result.rejected.push_back(std::string(kStartMethod) +
                                ": not of this shape, or fails the guarantee");
    }
  }
  const uint64_t lower_bound = LowerBound(problem);
  for (size_t i = 0; i < methods.size(); ++i) {
    // Once the smallest design reaches the lower bound no method can beat it, so the methods left
    // are skipped.
    if (smallest && static_cast<uint64_t>(smallest->BlockCount()) <= lower_bound) break;
    if (stop && stop()) break;
    // Each method gets an even share of the time left; one that returns early leaves its
    // share to the others.
    const Clock::duration left = start + budget - Clock::now();
    // With 60 s left and three methods to go this one gets 20 s; if it returns after 5 s, the last
    // two share 55 s, 27.5 s each. The time left is clamped at zero once the budget is spent.
    const Deadline deadline = Clock::now() + std::max(left, Clock::duration::zero()) /
                                                 static_cast<int>(methods.size() - i);
    std::optional<Design> found =
        methods[i].run(problem, smallest ? &*smallest : nullptr, deadline);
    if (!found) continue;
    // Points other than the problem's, or blocks larger than block_size, cannot become this
    // wheel's games; smaller blocks are accepted and padded next.
    if (found->points != problem.points || found->block_size > problem.block_size) {
      result.rejected.push_back(std::string(methods[i].name) + ": a design of the wrong shape");
      continue;
    }
    Design design = PadBlocks(*found, problem.block_size);
    // The size comparison and the guarantee check use the padded design, the one that becomes the
    // games; a design no smaller is dropped without a rejected line.
    if (smallest && design.BlockCount() >= smallest->BlockCount()) continue;
    if (!CoversEverySet(design, problem.win, problem.right)) {
      result.rejected.push_back(std::string(methods[i].name) + ": " + design.method +
                                " fails the guarantee");
      continue;
    }
    smallest = std::move(design);
    // Unlike the searches' own calls, this one reports a design that has passed the check.
    if (r.on_better) r.on_better(smallest->BlockCount());
  }
  if (!smallest) {
    result.error = "no method made a wheel";
    return result;
  }
  // The requested wheel keeps its sizes and guarantee; the design's blocks become its games.
  Wheel wheel = asked;
  AppendDesignGames(wheel, *smallest);
  result.method = smallest->method;
  const int games = wheel.GameCount();
  std::string unusable = ValidateWheel(wheel);
  // The game limit for this pick size takes the place of any ValidateWheel message.
  if (games > wheellib::MostGames(r.pick_size)) {
    unusable = "more than a wheel holds (" + std::to_string(kMaxGames) + " games, " +
               std::to_string(kMaxUnpackedBytes) + " bytes)";
  }
  if (!unusable.empty()) {
    result.error = "the smallest wheel found has " + WithThousands(static_cast<uint64_t>(games)) +
                   " games (" + smallest->method + "): " + unusable;
    return result;
  }
  result.wheel = std::move(wheel);
  return result;
}

std::string BestWheelLine(const Wheel& wheel, const std::string& method) {
  std::string line = DescribeWheel(wheel) + "  (" + method;
  const int p = wheel.power_numbers;
  if (wheel.win_size == wheel.right_size) {
    // The table is looked up with the power numbers taken out of the numbers, the pick and the
    // win, and only for coverings.
    if (const auto known =
            BestKnownCovering(wheel.numbers_used - p, wheel.pick_size - p, wheel.win_size - p)) {
      line += "; best known " + std::to_string(known->games);
    }
  }
  return line + ")";
}

}  // namespace wheels
