// The check a made wheel passes before it is kept, within the time a run has: the exhaustive
// analysis (guarantee and prize counts) when it fits in the time left, else the fast check of
// the guarantee alone, the prize counts left uncounted. A wheel is never kept unchecked.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "wheels/core/wheel.h"

namespace wheels {

struct CheckLimits {
  // The analysis is not started when its estimate is longer than this.
  double seconds_left = std::numeric_limits<double>::infinity();
  std::function<bool()> should_stop;  // asked now and then during the analysis: give up?
};

struct MadeWheelCheck {
  bool too_large = false;  // nothing could be vouched for; `note` says why
  bool guarantee_holds = false;
  bool counted = false;  // `counts` are the analysis's; when false they are all 0
  PrizeCounts counts{};
  // Why the counts were not counted, as a line for the user ("prize counts not counted: ..."),
  // or why nothing was vouched for.
  std::string note;
};

MadeWheelCheck CheckMadeWheel(const Wheel& wheel, const CheckLimits& limits);

// The seconds a search with `limit` seconds in all leaves for what follows it, for its best wheel
// of `games` games: the time a search takes to see its stop, `required_walks` walks over every
// draw that must follow (a budget wheel's guarantee lines: 1), and the prize analysis; each walk
// is taken to last the analysis's estimate and a quarter more. The analysis is left out when
// all that is more than half the limit (it will not be made); the walks, which cannot be left
// out, are given half the limit when they would take more.
inline constexpr double kSearchStopSeconds = 0.1;
double AnalysisReserve(const Wheel& shape, int games, double limit, int required_walks = 0);

}  // namespace wheels
