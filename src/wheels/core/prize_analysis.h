// Exhaustive analysis of a wheel: its 23 prize counts and whether its guarantee holds, found by
// visiting every set of drawn numbers among those played that the counts and the guarantee
// speak of. The power positions are always among the drawn numbers (the prize counts assume the
// power numbers correct), so only the other positions vary.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels {

struct WheelAnalysis {
  PrizeCounts counts{};
  bool guarantee_holds = true;
  // When the guarantee fails: the right-size positions (power positions included) of one draw
  // for which no game holds the win size.
  std::vector<int> counterexample;
  // should_stop ended the walk before it was complete: neither the counts nor the guarantee
  // are known.
  bool stopped = false;
};

// A rough measure of the work AnalyzeWheel does (hit-count updates); callers refuse wheels far
// beyond what can be checked in reasonable time.
uint64_t AnalysisWork(const Wheel& wheel);
inline constexpr uint64_t kMaxAnalysisWork = 40'000'000'000ULL;

// The work of the analysis of a wheel of `wheel`'s sizes with `games` games (its own
// positions are not looked at), and the seconds it takes at a rate a release build keeps
// on a busy machine; only a guide for deciding whether it fits in the time left.
uint64_t AnalysisWork(const Wheel& wheel, int games);
inline constexpr double kAnalysisWorkPerSecond = 2e8;
double EstimatedAnalysisSeconds(const Wheel& wheel, int games);

// `wheel` must pass ValidateWheel. Rows that cannot occur (fewer drawn numbers among those
// played than the power numbers, which are always correct) are 0, as are the without-jackpot
// counts when every k-set is a game.
// `should_stop`, when set, is asked every few thousand draws whether to give up.
WheelAnalysis AnalyzeWheel(const Wheel& wheel, const std::function<bool()>& should_stop = nullptr);

}  // namespace wheels
