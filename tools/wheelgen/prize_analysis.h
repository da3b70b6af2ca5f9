// Exhaustive analysis of a wheel: its 23 prize counts and whether its guarantee holds, found by
// visiting every set of drawn numbers among those played that the counts and the guarantee
// speak of. The power positions are always among the drawn numbers (the prize counts assume the
// power numbers correct), so only the other positions vary.
#pragma once

#include <cstdint>
#include <vector>

#include "wheelgen/wheel.h"

namespace wheelgen {

struct WheelAnalysis {
  PrizeCounts counts{};
  bool guarantee_holds = true;
  // When the guarantee fails: the right-size positions (power positions included) of one draw
  // for which no game holds the win size.
  std::vector<int> counterexample;
};

// A rough measure of the work AnalyzeWheel does (hit-count updates); callers refuse wheels far
// beyond what can be checked in reasonable time.
uint64_t AnalysisWork(const Wheel& wheel);
inline constexpr uint64_t kMaxAnalysisWork = 40'000'000'000ULL;

// `wheel` must pass ValidateWheel. Rows that cannot occur (fewer drawn numbers among those
// played than the power numbers, which are always correct) are 0, as are the without-jackpot
// counts when every k-set is a game.
WheelAnalysis AnalyzeWheel(const Wheel& wheel);

}  // namespace wheelgen
