// Making wheels: a searched wheel for a guarantee, or the full wheel of every combination.
// Power positions 1..P join every game; the search runs over the other N - P positions with
// win W - P of M - P.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "wheels/core/wheel.h"
#include "wheels/make/made_wheel.h"

namespace wheels {

struct MakeRequest {
  int pick_size = 0;
  int numbers_used = 0;
  int win_size = 0;
  int right_size = 0;
  int power_numbers = 0;
  uint64_t seed = 1;
  uint64_t steps = 0;
  std::function<bool()> should_stop = nullptr;         // optional early stop (interactive use only)
  std::function<void(int games)> on_better = nullptr;  // told each smaller complete wheel found
  // Searches at once, each from a seed of its own (see parallel_search.h); the callbacks above
  // are called on the calling thread only.
  int jobs = 1;
};

// The wheel the request asks for, with no games yet.
Wheel RequestedWheel(const MakeRequest& request);

// Why no wheel can be made for `asked` (RequestedWheel): sizes a library cannot name, or a win
// the power numbers alone already give; empty when one can.
std::string RequestedWheelProblem(const Wheel& asked);

// Win k with k right is the full wheel, made directly.
MadeWheel MakeWheel(const MakeRequest& request);
MadeWheel MakeFullWheel(int pick_size, int numbers_used, int power_numbers);

}  // namespace wheels
