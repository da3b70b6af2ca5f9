// The lists of wheels the selection screen shows, built from the open library's groups.
#pragma once

#include <array>
#include <cstdint>

#include "wheellib/library.h"

namespace shell {

enum ListMode : int {
  kTableMode = 0,      // the table of win types of one wheel group
  kByNumbersMode = 1,  // every wheel of the pick size whose numbers used lie in a range
  kByGamesMode = 2,    // every wheel of the pick size whose games lie in a range
  kPresetMode = 3,     // the wheels for the play preset given at start
};

// The list shares its area with the group matrix: a kind byte, a 16-bit count and as many
// identifiers as fit in the rest.
constexpr int kWheelListCapacity = static_cast<int>((wheellib::kGroupMatrixSize - 3) / 4);

struct WheelList {
  uint8_t kind = 1;
  int count = 0;
  std::array<wheellib::WheelId, kWheelListCapacity> ids{};  // entry n is ids[n - 1]
};

// What mode 3 looks for: the preset's pick size and its count of numbers.
struct PresetWanted {
  int pick_size = 0;
  int numbers = 0;
};

// Fills `list` with the wheels of `group_number` (mode 0, in directory order) or of every
// group of its pick size (modes 1 and 2, within low..high; mode 3, the preset's pick size and
// numbers), power variants included. Modes 1-3 keep the list sorted: mode 1 by numbers used,
// games, power numbers; mode 2 by games, numbers used descending, power numbers; mode 3 by
// games, power numbers; a wheel lands before the equal ones already listed. When more wheels
// qualify than the list holds, it keeps the ones that come first in its order.
void BuildWheelList(WheelList& list, int mode, int group_number, int low, int high,
                    PresetWanted preset = {});

// The first group, in group order, whose key is not less than `group_key`; 0 when none is.
int FirstGroupFrom(int group_key);

// The pick statistics of a pick size; a pick size the library cannot hold has no wheels.
wheellib::PickStatistics StatisticsOfPick(int pick_size);
// Whether the open library has a group of this pick size (power variants included).
bool HasGroupOfPick(int pick_size);

}  // namespace shell
