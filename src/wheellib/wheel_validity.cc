#include "wheellib/wheel_validity.h"

#include "wheellib/combinations.h"

namespace wheellib {

WheelFault CheckWheel(int pick, int power, int numbers, int games, bool full_wheel) {
  const int stored_pick = pick - power;
  const int stored_numbers = numbers - power;
  if (stored_pick < 1 || stored_numbers < stored_pick) return WheelFault::kNoStoredPositions;
  if (numbers > kMaxNumbersUsed) return WheelFault::kTooManyNumbers;
  if (full_wheel && Binomial(stored_numbers, stored_pick) != static_cast<uint64_t>(games)) {
    return WheelFault::kFullWheelGames;
  }
  return WheelFault::kNone;
}

std::string WheelFaultText(WheelFault fault) {
  if (fault == WheelFault::kTooManyNumbers) {
    return "uses more than " + std::to_string(kMaxNumbersUsed) + " numbers";
  }
  return "is defective";
}

}  // namespace wheellib
