/*
 * Chooses how a made wheel is checked within the run's time. The exhaustive analysis runs when its
 * estimate fits in `seconds_left` and it is not stopped; it then gives both the guarantee and the
 * prize counts. Otherwise GuaranteeOnly runs the fast guarantee check and leaves a note saying why
 * the counts are missing. AnalysisReserve tells a search how much of its limit to leave for these
 * checks.
 */
#include "wheels/make/made_wheel_check.h"

#include <algorithm>
#include <cstdio>

#include "wheels/core/guarantee_check.h"
#include "wheels/core/prize_analysis.h"

namespace wheels {

namespace {

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", seconds);
  return text;
}

// The guarantee alone, by the fast check.
MadeWheelCheck GuaranteeOnly(const Wheel& wheel, const std::string& why) {
  MadeWheelCheck result;
  const GuaranteeCheck check = CheckGuarantee(wheel, 0);
  if (check.too_large) {
    result.too_large = true;
    result.note = why + "; the wheel is too large for the fast check of its guarantee";
    return result;
  }
  result.guarantee_holds = check.holds();
  result.note = "prize counts not counted: " + why;
  return result;
}

}  // namespace

MadeWheelCheck CheckMadeWheel(const Wheel& wheel, const CheckLimits& limits) {
  const double estimate = EstimatedAnalysisSeconds(wheel, wheel.GameCount());
  if (estimate > limits.seconds_left) {
    // Remaining time below zero is shown as 0.0 s rather than as a negative figure.
    return GuaranteeOnly(wheel, "the analysis takes about " + Seconds(estimate) + ", and " +
                                    Seconds(std::max(limits.seconds_left, 0.0)) + " are left");
  }
  const WheelAnalysis analysis = AnalyzeWheel(wheel, limits.should_stop);
  // A stopped analysis gives no usable counts, so it falls back to the fast check like an analysis
  // that would not fit.
  if (analysis.stopped) return GuaranteeOnly(wheel, "the analysis was stopped before its end");
  MadeWheelCheck result;
  result.guarantee_holds = analysis.guarantee_holds;
  result.counted = true;
  result.counts = analysis.counts;
  return result;
}

// Example with limit 10, one required walk and an estimate of 0.8 s: walk is 1.0 and required is
// 1.1. Since 1.1 + 1.0 = 2.1 is at most 5, the result is 2.1. With an estimate of 4 s, walk is 5
// and required is 5.1. Then 10.1 exceeds 5, so the analysis is dropped and the result is min(5.1,
// 5) = 5.
double AnalysisReserve(const Wheel& shape, int games, double limit, int required_walks) {
  // A quarter more than the estimate, so that the analysis still fits when the estimate is a
  // little short.
  const double walk = EstimatedAnalysisSeconds(shape, games) * 1.25;
  const double required = kSearchStopSeconds + required_walks * walk;
  if (required + walk <= limit / 2) return required + walk;
  // The lower bound keeps at least the stop time even when the limit is tiny.
  return std::max(std::min(required, limit / 2), kSearchStopSeconds);
}

}  // namespace wheels
