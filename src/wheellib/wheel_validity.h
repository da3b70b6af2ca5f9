// The one rule for which wheels a library may hold. The reader unpacks no other wheel, and the
// tools that write libraries (TAVRIN adding BIN wheels, OSMERA converting old libraries) add or
// carry no other, so that nothing they write is refused later when it is played.
#pragma once

#include <string>

#include "wheellib/wheel_id.h"

namespace wheellib {

constexpr int kMaxNumbersUsed = 100;  // the player's numbers have 100 slots

enum class WheelFault {
  kNone,
  kNoStoredPositions,  // fewer than one stored position per game (k - P < 1), or fewer stored
                       // numbers than stored positions (N - P < k - P)
  kTooManyNumbers,     // more numbers used than the player can enter
  kFullWheelGames,     // a full wheel (no games stored) whose game count is not every
                       // combination of its numbers
};

// `full_wheel`: stored without games (method 0); its games are made when it is unpacked.
WheelFault CheckWheel(int pick, int power, int numbers, int games, bool full_wheel);
inline WheelFault CheckWheel(WheelId id, bool full_wheel) {
  return CheckWheel(PickSizeOf(id), PowerNumbersOf(id), NumbersUsedOf(id), GamesOf(id), full_wheel);
}

// What is wrong, to follow "Wheel ": "is defective" or "uses more than 100 numbers".
std::string WheelFaultText(WheelFault fault);

}  // namespace wheellib
