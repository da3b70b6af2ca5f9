// When a search asks its should_stop: by the work done since it last asked, so that a stop is
// seen within a few thousandths of a second whatever a step costs (a step of the largest
// problems weighs hundreds of thousands of m-sets, one of the smallest a few). How often it
// asks never changes what a search finds, only how soon it sees a stop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

namespace wheels {

class StopPolls {
 public:
  // The m-sets weighed between two asks, and the fewest a step counts for: a search of small
  // steps asks every few hundred steps.
  static constexpr uint64_t kSetsBetweenPolls = uint64_t{1} << 15;
  static constexpr uint64_t kLeastSetsPerStep = 128;

  explicit StopPolls(const std::function<bool()>& should_stop) : should_stop_(should_stop) {}

  // Counts a step that weighed `sets` m-sets; whether should_stop, when asked, says to stop.
  bool Stop(uint64_t sets) {
    done_ += std::max(sets, kLeastSetsPerStep);
    if (done_ < kSetsBetweenPolls) return false;
    done_ = 0;
    return should_stop_ && should_stop_();
  }

 private:
  const std::function<bool()>& should_stop_;
  uint64_t done_ = 0;
};

}  // namespace wheels
