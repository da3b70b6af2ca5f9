// What ends the search of a run bounded by a number of seconds: Ctrl-C, and the end of the run
// less the time that what follows the search will take for the best wheel so far (see
// AnalysisReserve): the guarantee lines of a budget wheel and, when the wheel is to be written,
// its prize analysis. So the limit bounds the whole run, the check of the wheel included.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "wheels/core/wheel.h"
#include "wheels/make/made_wheel_check.h"

namespace wheels {

// The prize analysis of the wheel found is always made when it takes about this long at most,
// even past the limit (the search's estimate of the walks before it can be short), and after
// Ctrl-C only then: a wheel whose prizes were not counted is not written, since its file would
// fail its own check.
inline constexpr double kAnalysisSecondsAlwaysGiven = 5;

// A run is told to have taken longer than its limit only beyond this; less is the time it
// takes to see a stop and to write the file.
inline constexpr double kOverrunToldAfter = 0.5;

// Where a SearchClock reads the time and whether Ctrl-C came (tests give their own).
struct ClockSources {
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
  std::function<bool()> interrupted;  // empty: the platform's Ctrl-C
};

class SearchClock {
 public:
  using Clock = std::chrono::steady_clock;

  // `limit` 0: none. `games` is the best wheel's so far (0: none yet), `required_walks` the
  // walks over every draw that must follow the search (a budget wheel's guarantee lines: 1),
  // `analysis` whether the prize analysis follows it.
  SearchClock(double limit, const Wheel& shape, int games, int required_walks, bool analysis,
              ClockSources sources = {});

  bool ShouldStop() const;
  std::function<bool()> Stop() const {
    return [this] { return ShouldStop(); };
  }
  // The games of the best wheel so far, which the time kept for its analysis depends on.
  void Better(int games) { games_ = games; }

  // For the check of the wheel found: the time left but at least kAnalysisSecondsAlwaysGiven,
  // and after Ctrl-C that much. An analysis that was started is not cut short: its prize
  // counts would be lost and the file would fail its own check. One whose estimate does not
  // fit is not started, and the wheel is then not written.
  CheckLimits Limits() const;

  // The line that tells a run past its limit, empty when it is not past (or Ctrl-C ended it):
  // the search stops in time, but the walks over every draw after it (a budget wheel's
  // guarantee lines, the check of the guarantee) are never cut short, since a wheel is never
  // written unchecked, and may take longer than estimated.
  std::string OverrunLine() const;

 private:
  double SecondsSinceStart() const;
  bool Interrupted() const;

  ClockSources sources_;
  Clock::time_point start_;
  double limit_;
  Wheel shape_;
  int games_;
  int required_walks_;
  bool analysis_;
};

}  // namespace wheels
