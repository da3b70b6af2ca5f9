// The check a made wheel passes before it is kept, within the time a run has: the exhaustive
// analysis (guarantee and prize counts) when it fits in the time left, else the fast check of
// the guarantee alone, the prize counts left uncounted. A wheel is never kept unchecked.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "wheelgen/wheel.h"

namespace wheelgen {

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

// The seconds a search with `limit` seconds in all leaves for the analysis of its best wheel of
// `games` games: the estimate and a margin when that is at most half the limit, else 0 (the
// search keeps the whole time and the analysis will not be made).
double AnalysisReserve(const Wheel& shape, int games, double limit);

}  // namespace wheelgen
