/*
 * Builds the lists of wheels that the selection screen shows, reading the open library's group
 * index. BuildWheelList empties the list, then walks the groups. It keeps either the one chosen
 * group or every group of the same pick size, and turns each directory position into an
 * identifier. Wanted filters those identifiers, and each survivor is either appended in directory
 * order or inserted at its sorted place by SortKey. The other three functions answer the screen's
 * lookups against the same index.
 */
#include "shell/wheel_list.h"

#include <algorithm>
#include <tuple>

using wheellib::GamesOf;
using wheellib::kMaxPickSize;
using wheellib::kPowerVariantOffset;
using wheellib::Library;
using wheellib::LibraryIndex;
using wheellib::NumbersUsedOf;
using wheellib::PickStatistics;
using wheellib::PowerNumbersOf;
using wheellib::WheelGroup;
using wheellib::WheelId;
using wheellib::WheelIdAt;

namespace shell {

namespace {

// The sort key of an identifier in a list mode; a smaller key comes first.
std::tuple<int, int, int> SortKey(int mode, WheelId id) {
  // The tuples compare element by element. In mode 2, two wheels of 10 games with 12 and 15
  // numbers get keys (10, -12, p) and (10, -15, p), so the 15-number wheel comes first.
  const int numbers = NumbersUsedOf(id);
  const int games = GamesOf(id);
  const int power = PowerNumbersOf(id);
  switch (mode) {
    case kByNumbersMode:
      return {numbers, games, power};
    case kByGamesMode:
      return {games, -numbers, power};
    // Preset mode leaves out numbers used because Wanted already admits only the preset's count.
    default:
      return {games, power, 0};
  }
}

// Both range ends are inclusive, and table mode takes every wheel of its group.
bool Wanted(int mode, WheelId id, int low, int high, const PresetWanted& preset) {
  switch (mode) {
    case kByNumbersMode:
      return low <= NumbersUsedOf(id) && NumbersUsedOf(id) <= high;
    case kByGamesMode:
      return low <= GamesOf(id) && GamesOf(id) <= high;
    case kPresetMode:
      return NumbersUsedOf(id) == preset.numbers;
    default:
      return true;
  }
}

// Once the list is full, further wheels are dropped, so table mode keeps the directory's first
// ones.
void Append(WheelList& list, WheelId id) {
  if (list.count < kWheelListCapacity) list.ids[list.count++] = id;
}

// Binary search for the first entry that does not sort before `id`; the entries from there on
// move up by one (the last one falls off a full list).
void Insert(WheelList& list, int mode, WheelId id) {
  const auto key = SortKey(mode, id);
  // lo and hi are 1-based entry numbers, and the loop ends with lo at the first entry not sorting
  // before the key. For keys 3,5,5 and a new 5: mid 2 gives not less, so hi becomes 1; mid 1 gives
  // 3 < 5, so lo becomes 2. The new wheel goes in as entry 2, ahead of both 5s.
  int lo = 1;
  int hi = list.count;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (SortKey(mode, list.ids[mid - 1]) < key) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // lo passes the capacity only when the list is full and the new key sorts after every entry, so
  // the list stays unchanged.
  if (lo > kWheelListCapacity) return;
  // kept counts the entries that survive; in a full list the last one is overwritten by the shift.
  const int kept = std::min(list.count, kWheelListCapacity - 1);
  std::copy_backward(list.ids.begin() + lo - 1, list.ids.begin() + kept,
                     list.ids.begin() + kept + 1);
  list.ids[lo - 1] = id;
  list.count = kept + 1;
}

}  // namespace

void BuildWheelList(WheelList& list, int mode, int group_number, int low, int high,
                    PresetWanted preset) {
  list = WheelList{};
  const LibraryIndex& index = Library().index;
  const bool group_known = group_number >= 1 && group_number <= index.group_count;
  // Preset mode needs no group; the other modes give an empty list for a group number outside
  // 1..group_count.
  if (mode != kPresetMode && !group_known) return;
  // A group key divided by 16 is compared against the pick size, so the chosen group's key yields
  // the pick size for the other modes.
  const int pick = mode == kPresetMode ? preset.pick_size : index.groups[group_number - 1].key / 16;

  for (int g = 1; g <= index.group_count; ++g) {
    const WheelGroup& group = index.groups[g - 1];
    if (mode == kTableMode ? g != group_number : group.key / 16 != pick) continue;
    // Groups numbered after real_group_count hold power variants, whose identifiers are the
    // directory's plus kPowerVariantOffset.
    const WheelId added = g > index.real_group_count ? kPowerVariantOffset : 0;
    for (int position = group.first; position <= group.last; ++position) {
      const WheelId id = WheelIdAt(position) + added;
      if (!Wanted(mode, id, low, high, preset)) continue;
      if (mode == kTableMode) {
        Append(list, id);
      } else {
        Insert(list, mode, id);
      }
    }
  }
}

// The scan relies on the groups being in key order and returns a 1-based group number.
int FirstGroupFrom(int group_key) {
  const LibraryIndex& index = Library().index;
  for (int g = 1; g <= index.group_count; ++g) {
    if (index.groups[g - 1].key >= group_key) return g;
  }
  return 0;
}

PickStatistics StatisticsOfPick(int pick_size) {
  // An out-of-range pick size would index past pick_statistics, so it gets default statistics
  // instead.
  if (pick_size < 0 || pick_size > kMaxPickSize) return {};
  return Library().index.pick_statistics[pick_size];
}

bool HasGroupOfPick(int pick_size) {
  return pick_size >= 1 && pick_size <= kMaxPickSize &&
         Library().index.groups_per_pick_size[pick_size] > 0;
}

}  // namespace shell
