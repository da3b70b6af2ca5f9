/*
 * Tells a timed search when to stop and how long the check after it may take. ShouldStop compares
 * the time since construction with the limit less a reserve for the work that follows; Limits
 * hands the check the time left, with a floor; OverrunLine reports a run that ended past its
 * limit. The time and Ctrl-C are read through ClockSources, so tests can supply their own.
 */
#include "wheels/make/search_clock.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/interrupt.h"

namespace wheels {

SearchClock::SearchClock(double limit, const Wheel& shape, int games, int required_walks,
                         bool analysis, ClockSources sources)
    : sources_(std::move(sources)),
      start_(sources_.now()),
      limit_(limit),
      shape_(shape),
      games_(games),
      required_walks_(required_walks),
      analysis_(analysis) {}

double SearchClock::SecondsSinceStart() const {
  return std::chrono::duration<double>(sources_.now() - start_).count();
}

bool SearchClock::Interrupted() const {
  // An empty interrupted function falls back to the platform's Ctrl-C.
  return sources_.interrupted ? sources_.interrupted() : platform::Interrupted();
}

bool SearchClock::ShouldStop() const {
  if (Interrupted()) return true;
  // A limit of 0 sets no time bound; only Ctrl-C stops the search then.
  if (limit_ <= 0) return false;
  // With analysis the reserve depends on the best wheel's games, updated by Better. Limit 60 s and
  // a reserve of 4 s stop the search at 56 s.
  const double reserve =
      analysis_ ? AnalysisReserve(shape_, games_, limit_, required_walks_) : kSearchStopSeconds;
  return SecondsSinceStart() >= limit_ - reserve;
}

CheckLimits SearchClock::Limits() const {
  CheckLimits limits;
  if (limit_ > 0) {
    // Even past the limit the check gets the floor, so a short analysis still runs.
    limits.seconds_left = std::max(limit_ - SecondsSinceStart(), kAnalysisSecondsAlwaysGiven);
  }
  // After Ctrl-C the check gets exactly the floor, whatever the limit left.
  if (Interrupted()) limits.seconds_left = kAnalysisSecondsAlwaysGiven;
  return limits;
}

std::string SearchClock::OverrunLine() const {
  const double took = SecondsSinceStart();
  // With a limit of 10 s, a run of 10.4 s is not told and one of 10.6 s is.
  if (limit_ <= 0 || took <= limit_ + kOverrunToldAfter || Interrupted()) return "";
  char line[200];
  std::snprintf(line, sizeof line,
                "the run took %.2f s, more than the %g s given: the checks of the wheel after "
                "the search are never cut short",
                took, limit_);
  return line;
}

}  // namespace wheels
