#include "wheellib/library_index.h"

#include <algorithm>

#include "wheellib/library_format.h"

namespace wheellib {

namespace {

// A pick-6 wheel is played as a pick-7 power variant: one more number, position 1, as an
// extra power number.
constexpr int kVariantBasePick = 6;
constexpr int kVariantPick = 7;
constexpr uint8_t kVariantKeyStep = 0x11;  // pick size + 1, power numbers + 1
constexpr int kMaxVariantBasePower = 2;
// Below this many games a pick-6 wheel's buffer keeps room for its 7-position variant.
constexpr int kVariantRoomBelowGames = 9361;

size_t BufferNeed(int pick, int games) {
  int width = (pick == kVariantBasePick && games < kVariantRoomBelowGames) ? kVariantPick : pick;
  return static_cast<size_t>(games) * static_cast<size_t>(width);
}

void CountWheel(PickStatistics& stats, int games, int numbers) {
  stats.fewest_games = std::min(stats.fewest_games, games);
  stats.most_games = std::max(stats.most_games, games);
  stats.fewest_numbers = std::min(stats.fewest_numbers, numbers);
  stats.most_numbers = std::max(stats.most_numbers, numbers);
}

// Only a pick-6 library with exactly one pick-7 group gets them: a copy of each pick-6 group
// with fewer than 3 power numbers, as pick 7 with one more power number and number used.
void AddPowerVariantGroups(LibraryIndex& index, int library_pick_size) {
  if (library_pick_size != kVariantBasePick || index.groups_per_pick_size[kVariantPick] != 1) {
    return;
  }
  bool made_any = false;
  for (int g = 0; g < index.real_group_count && index.group_count < kMaxGroups; ++g) {
    const WheelGroup& real = index.groups[g];
    if (real.key / 16 != kVariantBasePick || real.key % 16 > kMaxVariantBasePower) continue;
    WheelGroup variant = real;
    variant.key = static_cast<uint8_t>(real.key + kVariantKeyStep);
    ++variant.min_numbers;
    ++variant.max_numbers;
    for (int t = 0; t < variant.win_type_count; ++t) {
      variant.win_types[t] = static_cast<uint8_t>(variant.win_types[t] + kVariantKeyStep);
    }
    index.groups[index.group_count++] = variant;
    ++index.groups_per_pick_size[kVariantPick];
    made_any = true;
  }
  // The pick-7 figures then describe the variants. Without any variant the pick-6 figures
  // may still hold their initial values, which would make no range at all.
  if (!made_any) return;
  const PickStatistics& base = index.pick_statistics[kVariantBasePick];
  PickStatistics& seven = index.pick_statistics[kVariantPick];
  seven.fewest_numbers = base.fewest_numbers + 1;
  seven.most_numbers = base.most_numbers + 1;
  seven.fewest_games = base.fewest_games;
  seven.most_games = base.most_games;
}

}  // namespace

WheelId IdentifierAtOffset(std::span<const uint8_t> directory, uint16_t offset) {
  if (offset == 0 || offset > directory.size()) return 0;
  size_t kept = std::min<size_t>({directory[offset - 1], 4, directory.size() - offset});
  uint8_t bytes[4] = {};
  std::copy_n(directory.begin() + offset, kept, bytes);
  return GetLong(bytes);
}

std::optional<LibraryIndex> BuildLibraryIndex(std::span<const uint8_t> directory,
                                              std::span<const uint16_t> offsets,
                                              int library_pick_size) {
  LibraryIndex index;
  int previous_key = -1;  // the first wheel always starts a group
  uint8_t previous_win_type = 0;
  int group_fewest = kMaxPlayedNumbers;
  int group_most = 0;
  WheelGroup* group = nullptr;

  for (size_t i = 0; i < offsets.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    const WheelId id = IdentifierAtOffset(directory, offsets[i]);
    const int pick = PickSizeOf(id);
    const int numbers = NumbersUsedOf(id);
    const int games = GamesOf(id);

    if (pick >= kFirstCountedPickSize) CountWheel(index.pick_statistics[pick], games, numbers);
    index.wheel_buffer_size = std::max(index.wheel_buffer_size, BufferNeed(pick, games));

    const uint8_t key = GroupKeyOf(id);
    if (key != previous_key) {
      if (index.group_count == kMaxGroups) return std::nullopt;
      group = &index.groups[index.group_count++];
      ++index.groups_per_pick_size[pick];
      group->key = key;
      group->first = position;
      previous_key = key;
      previous_win_type = 0;
      group_fewest = kMaxPlayedNumbers;
      group_most = 0;
    }

    group_fewest = std::min(group_fewest, numbers);
    group_most = std::max(group_most, numbers);
    group->min_numbers = group_fewest;
    group->max_numbers = group_most;
    group->last = position;

    const uint8_t win_type = WinTypeOf(id);
    if (win_type != previous_win_type) {
      if (group->win_type_count < kMaxWinTypes)
        group->win_types[group->win_type_count++] = win_type;
      previous_win_type = win_type;
    }
  }
  index.real_group_count = index.group_count;

  AddPowerVariantGroups(index, library_pick_size);
  index.pick_sizes_present = static_cast<int>(std::count_if(index.groups_per_pick_size.begin() + 1,
                                                            index.groups_per_pick_size.end(),
                                                            [](int count) { return count != 0; }));
  return index;
}

}  // namespace wheellib
