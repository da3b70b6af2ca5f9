// Builds the index of an open library from its packed directory: the wheel groups with their
// win types, the groups per pick size, the pick statistics, the power-variant groups of a
// pick-6 library and the size of the wheel buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "wheellib/wheel_id.h"
#include "wheellib/wheel_limits.h"

namespace wheellib {

constexpr int kMaxGroups = 21;
constexpr int kMaxWinTypes = 15;
constexpr int kFirstCountedPickSize = 4;  // pick statistics cover pick sizes 4..10

// One run of directory positions with the same group key (pick size * 16 + power numbers).
struct WheelGroup {
  uint8_t key = 0;
  int first = 0;  // directory positions, 1-based
  int last = 0;
  int min_numbers = 0;
  int max_numbers = 0;
  int win_type_count = 0;
  std::array<uint8_t, kMaxWinTypes> win_types{};  // w * 16 + m, once per run
};

struct PickStatistics {
  int fewest_games = 65535;
  int most_games = 0;
  int fewest_numbers = 255;
  int most_numbers = 0;
};

// What the open works out from the directory.
struct LibraryIndex {
  std::array<WheelGroup, kMaxGroups> groups{};  // group number n is groups[n - 1]
  int real_group_count = 0;
  int group_count = 0;  // real groups, then power-variant groups
  std::array<int, kMaxPickSize + 1> groups_per_pick_size{};  // indexed by pick size
  int pick_sizes_present = 0;
  // Indexed by pick size; only 4..10 are counted, the others keep their initial values.
  std::array<PickStatistics, kMaxPickSize + 1> pick_statistics{};
  size_t wheel_buffer_size = 0;
};

// The identifier of the entry whose record bytes start at `offset`; bytes past the entry's
// kept length read as 0.
WheelId IdentifierAtOffset(std::span<const uint8_t> directory, uint16_t offset);

// `offsets` are those of a directory whose entries were checked to lie inside it. nullopt when
// the wheels make more than 21 groups. Win types past a group's 15th, and power-variant
// groups that find no room, are left out.
std::optional<LibraryIndex> BuildLibraryIndex(std::span<const uint8_t> directory,
                                              std::span<const uint16_t> offsets,
                                              int library_pick_size);

}  // namespace wheellib
