// The configuration fields that the win check and the test drive read and change: the minimum
// prize and the remembered history file of each pick size. The configuration belongs to the
// shell, which fills the link at start-up; without a link (in tests of other modules) the
// minimum prize is 0 and no history file is remembered.
#pragma once

#include <string>
#include <string_view>

namespace wincheck {

struct CheckSettingsLink {
  int (*minimum_prize)(int pick_size) = nullptr;
  void (*set_minimum_prize)(int pick_size, int hits) = nullptr;
  std::string (*history_file_name)(int pick_size) = nullptr;
  void (*set_history_file_name)(int pick_size, std::string_view name) = nullptr;
};
void SetCheckSettingsLink(const CheckSettingsLink& link);

// 0 = not set.
int MinimumPrize(int pick_size);
void SetMinimumPrize(int pick_size, int hits);
std::string HistoryFileName(int pick_size);
void SetHistoryFileName(int pick_size, std::string_view name);

}  // namespace wincheck
