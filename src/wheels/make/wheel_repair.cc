/*
 * Mends a wheel whose stated guarantee fails by adding games. RepairWheel validates the wheel,
 * walks every draw, returns it unchanged when the guarantee holds, and otherwise searches on
 * `jobs` cores for blocks that, with the wheel's own games fixed, win every missed draw. The added
 * games are appended and the whole guarantee is walked again before the wheel is returned.
 */
#include "wheels/make/wheel_repair.h"

#include "wheels/core/guarantee_check.h"
#include "wheels/search/parallel_search.h"
#include "wheels/search/wheel_blocks.h"

namespace wheels {

MadeWheel RepairWheel(const Wheel& wheel, const ShapedSearchSettings& settings, int jobs) {
  MadeWheel repaired;
  repaired.error = ValidateWheel(wheel);
  if (!repaired.error.empty()) return repaired;
  const GuaranteeCheck check = CheckGuarantee(wheel, 0);
  // Misses and draws are filled in even when a later step fails.
  repaired.missed = check.misses;
  repaired.draws = check.draws;
  if (check.too_large) {
    repaired.error = "too large to check every draw";
    return repaired;
  }
  // A wheel that already holds is returned as it is, with `added` left at its default.
  if (check.holds()) {
    repaired.already_holds = true;
    repaired.wheel = wheel;
    return repaired;
  }
  const CoverProblem problem = StoredProblem(wheel);
  const std::string unsearchable = CheckCoverProblem(problem);
  if (!unsearchable.empty()) {
    repaired.error = "too large to mend: " + unsearchable;
    return repaired;
  }
  // The existing games go in as fixed blocks, so the search only has to cover what they miss.
  const std::vector<uint64_t> games = WheelBlocks(wheel);
  // One game added is the fewest there can be.
  const ShapedOutcome found = SearchOnCores(
      problem, settings, jobs, 1,
      [&](const ShapedSearchSettings& run) { return CompleteCover(problem, games, run); });
  if (found.too_many_blocks) {
    repaired.error = "the wheel would need more than " + std::to_string(kMaxGames) + " games";
    return repaired;
  }
  // A search stopped with draws still uncovered returns no partial wheel.
  if (found.uncovered > 0) {
    repaired.error = "stopped before the missed draws were all won";
    return repaired;
  }
  Wheel mended = wheel;
  AppendBlockGames(mended, found.blocks);
  repaired.error = ValidateWheel(mended);
  // A fresh walk over every draw checks the mended wheel, independent of what the search reported.
  if (repaired.error.empty() && !CheckGuarantee(mended, 0).holds()) {
    repaired.error = "the games added leave draws missed";  // a fault of the search
  }
  if (!repaired.error.empty()) return repaired;
  repaired.added = static_cast<int>(found.blocks.size());
  repaired.wheel = std::move(mended);
  return repaired;
}

}  // namespace wheels
