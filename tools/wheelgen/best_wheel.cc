/*
 * Finds the wheel with the fewest games for a request. It runs a list of methods in turn
 * (constructions, an orbit search, an annealing search) on the design left once the power numbers
 * are taken out. MakeBestWheel keeps one smallest design and hands it to each later method as the
 * size to beat and as the annealing's start. It checks each candidate's guarantee before accepting
 * it, and stops when the lower bound is reached or the caller asks. The time budget is shared out
 * over the methods, and the winner is turned back into a wheel with the power numbers at the front
 * of every game.
 */
#include "wheelgen/best_wheel.h"

#include <algorithm>
#include <bit>

#include "wheelgen/constructions/covering_plan.h"
#include "wheelgen/constructions/lotto_split.h"
#include "wheelgen/cover_search.h"
#include "wheelgen/guarantee_check.h"
#include "wheelgen/known_sizes.h"
#include "wheelgen/orbit_search.h"
#include "wheelgen/parallel_search.h"
#include "wheelgen/wheel_maker.h"

namespace wheelgen {

namespace {

using Clock = std::chrono::steady_clock;

// The fewest blocks any design for `problem` can have, as far as is known.
uint64_t LowerBound(const DesignProblem& p) {
  // Starts from the general covering bound; when win equals right, a tabled lower bound may raise
  // it.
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

std::optional<Design> Constructions(const DesignProblem& p, const Design*, Deadline) {
  CoveringPlanner planner;
  if (p.win == p.right) {
    // The planner's size is asked before building, so an oversized plan is never built.
    if (planner.Size(p.points, p.block_size, p.win) > kMostBuiltBlocks) return std::nullopt;
    return planner.Build(p.points, p.block_size, p.win);
  }
  // When win differs from right, the split construction is used, with the same block cap and
  // planner.
  return SplitLottoDesign(p.points, p.block_size, p.win, p.right, kMostBuiltBlocks, planner);
}

// The design of the search's blocks (bit i set: point i in the block).
Design DesignOfBlocks(const DesignProblem& p, const std::vector<uint64_t>& blocks,
                      std::string method) {
  Design design;
  design.points = p.points;
  design.block_size = p.block_size;
  design.method = std::move(method);
  for (uint64_t block : blocks) {
    std::vector<int> points;
    // rest &= rest - 1 clears the lowest set bit on each pass, so block 0b1011 gives points 0, 1,
    // 3.
    for (uint64_t rest = block; rest != 0; rest &= rest - 1) points.push_back(std::countr_zero(rest));
    design.AddBlock(std::move(points));
  }
  SortBlocks(design);
  return design;
}

double SecondsUntil(Deadline deadline) {
  return std::chrono::duration<double>(deadline - Clock::now()).count();
}

// The orbit search; its design only when it is smaller than the smallest so far.
std::optional<Design> Orbits(const DesignProblem& p, const Design* smallest, Deadline deadline) {
  const CoverProblem problem{p.points, p.block_size, p.win, p.right};
  // Returns nothing for a problem that CheckCoverProblem rejects, or when this method's share of
  // time is already spent.
  if (!CheckCoverProblem(problem).empty() || SecondsUntil(deadline) <= 0) return std::nullopt;
  const std::optional<OrbitDesign> found = OrbitSearch(
      problem, SecondsUntil(deadline), static_cast<int>(LowerBound(p)), p.should_stop);
  // A tie with the smallest design so far counts as no gain.
  if (!found || (smallest && found->blocks.size() >= static_cast<size_t>(smallest->BlockCount()))) {
    return std::nullopt;
  }
  return DesignOfBlocks(p, found->blocks, "orbits of " + found->group);
}

// The annealing search on every core the problem allows, from the smallest design so far when
// there is one; the result only when it is smaller.
std::optional<Design> Annealing(const DesignProblem& p, const Design* smallest,
                                Deadline deadline) {
  const CoverProblem problem{p.points, p.block_size, p.win, p.right};
  if (!CheckCoverProblem(problem).empty() || Clock::now() >= deadline) return std::nullopt;
  SearchSettings settings;
  settings.seed = 1;
  // Steps are set so high that the run ends by should_stop (the deadline or the caller), not by a
  // step count.
  settings.steps = UINT64_MAX / 2;
  settings.should_stop = [deadline, &p] {
    return Clock::now() >= deadline || (p.should_stop && p.should_stop());
  };
  settings.on_better = p.on_better;
  if (smallest) {
    for (int b = 0; b < smallest->BlockCount(); ++b) {
      uint64_t mask = 0;
      // Each block becomes a bit mask, the inverse of DesignOfBlocks: points {0, 2, 5} give
      // 0b100101.
      for (uint8_t x : smallest->Block(b)) mask |= uint64_t{1} << x;
      settings.start.push_back(mask);
    }
  }
  const SearchOutcome found = SearchOnCores(
      problem, settings, p.jobs, [&problem](const SearchSettings& run) { return FindCovering(problem, run); });
  if (found.blocks.empty() ||
      (smallest && found.blocks.size() >= static_cast<size_t>(smallest->BlockCount()))) {
    return std::nullopt;
  }
  // The earlier design's method is credited only when the greedy start came out larger than that
  // design. For example, a 20-block smallest design and 25 greedy blocks give "annealing search
  // from constructions".
  const bool from_start = smallest && found.greedy_blocks > 0 &&
                          static_cast<size_t>(smallest->BlockCount()) < static_cast<size_t>(found.greedy_blocks);
  return DesignOfBlocks(p, found.blocks,
                        from_start ? "annealing search from " + smallest->method : "annealing search");
}

// Constructions run first, so the searches that follow can take their design as the size to beat
// and as the start.
const BestMethod kMethods[] = {
    {"constructions", Constructions},
    {"orbit search", Orbits},
    {"annealing search", Annealing},
};

Wheel WheelWithPowerNumbers(const Design& design, const BestRequest& r) {
  Wheel wheel;
  wheel.pick_size = r.pick_size;
  wheel.numbers_used = r.numbers_used;
  wheel.win_size = r.win_size;
  wheel.right_size = r.right_size;
  wheel.power_numbers = r.power_numbers;
  for (int b = 0; b < design.BlockCount(); ++b) {
    // Each game is the power positions 1..P followed by the design's points shifted by P+1; with P
    // = 1, block {0, 4} becomes 1, 2, 6.
    for (int p = 1; p <= r.power_numbers; ++p) wheel.positions.push_back(static_cast<uint8_t>(p));
    for (uint8_t x : design.Block(b)) {
      wheel.positions.push_back(static_cast<uint8_t>(x + r.power_numbers + 1));
    }
  }
  return wheel;
}

// The start wheel's games without the power numbers, when it has the request's shape.
std::optional<Design> StartDesign(const BestRequest& r) {
  const Wheel& w = *r.start;
  if (w.pick_size != r.pick_size || w.numbers_used != r.numbers_used || w.win_size != r.win_size ||
      w.right_size != r.right_size || w.power_numbers != r.power_numbers ||
      !ValidateWheel(w).empty()) {
    // A start wheel of another shape, or one ValidateWheel rejects, gives no start design.
    return std::nullopt;
  }
  Design design;
  design.points = r.numbers_used - r.power_numbers;
  design.block_size = r.pick_size - r.power_numbers;
  design.method = kStartMethod;
  const auto k = static_cast<size_t>(r.pick_size);
  for (size_t game = 0; game < w.positions.size() / k; ++game) {
    std::vector<int> points;  // ValidateWheel: the power positions 1..P come first
    for (size_t i = static_cast<size_t>(r.power_numbers); i < k; ++i) {
      // Undoes the shift that WheelWithPowerNumbers applies, so position P+1 becomes point 0.
      points.push_back(w.positions[game * k + i] - r.power_numbers - 1);
    }
    design.AddBlock(std::move(points));
  }
  SortBlocks(design);
  return design;
}

}  // namespace

std::span<const BestMethod> BestMethods() { return kMethods; }

BestRequest BestRequestFor(const MakeRequest& r, double seconds) {
  BestRequest request;
  request.pick_size = r.pick_size;
  request.numbers_used = r.numbers_used;
  request.win_size = r.win_size;
  request.right_size = r.right_size;
  request.power_numbers = r.power_numbers;
  request.seconds = seconds;
  return request;
}

BestWheel MakeBestWheel(const BestRequest& r, std::span<const BestMethod> methods) {
  BestWheel result;
  // A wheel with no games still carries the request's dimensions, so ValidateDimensions checks
  // them before any work.
  Wheel shape = WheelWithPowerNumbers({}, r);
  result.error = ValidateDimensions(shape);
  if (!result.error.empty()) return result;
  // When all pick numbers must be won with all pick right, the full wheel is made and no method
  // runs.
  if (r.win_size == r.pick_size && r.right_size == r.pick_size) {
    MadeWheel full = MakeFullWheel(r.pick_size, r.numbers_used, r.power_numbers);
    result.wheel = std::move(full.wheel);
    result.error = full.error;
    result.method = "every combination";
    return result;
  }
  // Every game holds all the power numbers, so with win at most P the design would need to win
  // nothing.
  if (r.win_size <= r.power_numbers) {
    result.error = "the power numbers alone already win " + std::to_string(r.win_size);
    return result;
  }
  // Once the caller asks to stop, every method after is told so without asking again.
  std::function<bool()> stop;
  if (r.should_stop) {
    // Once true, stopped_early answers all later calls; it also records in the result that the run
    // was cut short.
    stop = [&r, &result] { return result.stopped_early || (result.stopped_early = r.should_stop()); };
  }
  const DesignProblem problem{r.numbers_used - r.power_numbers, r.pick_size - r.power_numbers,
                              r.win_size - r.power_numbers, r.right_size - r.power_numbers,
                              std::max(r.jobs, 1), stop, r.on_better};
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
  // Negative seconds become a zero budget.
  const auto budget = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(r.seconds, 0.0)));
  std::optional<Design> smallest;
  if (r.start) {
    smallest = StartDesign(r);
    // A start that fails is dropped and noted in rejected; the run goes on without it.
    if (!smallest || !CoversEverySet(*smallest, problem.win, problem.right)) {
      smallest.reset();
      result.rejected.push_back(std::string(kStartMethod) + ": not of this shape, or fails the guarantee");
    }
  }
  const uint64_t lower_bound = LowerBound(problem);
  for (size_t i = 0; i < methods.size(); ++i) {
    // A design already at the lower bound cannot be beaten, so the remaining methods are skipped.
    if (smallest && static_cast<uint64_t>(smallest->BlockCount()) <= lower_bound) break;
    if (stop && stop()) break;
    // Each method gets an even share of the time left; one that returns early leaves its
    // share to the others.
    const Clock::duration left = start + budget - Clock::now();
    const Deadline deadline =
        Clock::now() + std::max(left, Clock::duration::zero()) / static_cast<int>(methods.size() - i);
    std::optional<Design> found = methods[i].run(problem, smallest ? &*smallest : nullptr, deadline);
    if (!found) continue;
    // Blocks smaller than the block size are allowed and are padded below; more points or larger
    // blocks are rejected.
    if (found->points != problem.points || found->block_size > problem.block_size) {
      result.rejected.push_back(std::string(methods[i].name) + ": a design of the wrong shape");
      continue;
    }
    Design design = PadBlocks(*found, problem.block_size);
    // Compared after padding, so a tie is dropped before its costly guarantee check.
    if (smallest && design.BlockCount() >= smallest->BlockCount()) continue;
    if (!CoversEverySet(design, problem.win, problem.right)) {
      result.rejected.push_back(std::string(methods[i].name) + ": " + design.method +
                                " fails the guarantee");
      continue;
    }
    smallest = std::move(design);
    // on_better hears the block count of each accepted design.
    if (r.on_better) r.on_better(smallest->BlockCount());
  }
  if (!smallest) {
    result.error = "no method made a wheel";
    return result;
  }
  Wheel wheel = WheelWithPowerNumbers(*smallest, r);
  result.method = smallest->method;
  const int games = wheel.GameCount();
  std::string unusable = ValidateWheel(wheel);
  // Exceeding the game or byte limit replaces any ValidateWheel message.
  if (games > kMaxGames || games * r.pick_size > kMaxUnpackedBytes) {
    unusable = "more than a wheel holds (16383 games, 65520 bytes)";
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
  // For plain coverings the table's best known size is appended, as in "(orbit search; best known
  // 7)".
  std::string line = DescribeWheel(wheel) + "  (" + method;
  const int p = wheel.power_numbers;
  if (wheel.win_size == wheel.right_size) {
    if (const auto known = BestKnownCovering(wheel.numbers_used - p, wheel.pick_size - p,
                                             wheel.win_size - p)) {
      line += "; best known " + std::to_string(known->games);
    }
  }
  return line + ")";
}

}  // namespace wheelgen
