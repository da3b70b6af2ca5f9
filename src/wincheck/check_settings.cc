/*
 * Forwards each setting to the shell's function pointer in a static link, falling back to a
 * default when the pointer is null: a prize of 0, an empty name, and setters that do nothing.
 */
#include "wincheck/check_settings.h"

namespace wincheck {

namespace {
// A function-local static, so calls made before SetCheckSettingsLink see null pointers.
CheckSettingsLink& Link() {
  static CheckSettingsLink link;
  return link;
}
}  // namespace

void SetCheckSettingsLink(const CheckSettingsLink& link) { Link() = link; }

int MinimumPrize(int pick_size) {
  return Link().minimum_prize ? Link().minimum_prize(pick_size) : 0;
}

void SetMinimumPrize(int pick_size, int hits) {
  if (Link().set_minimum_prize) Link().set_minimum_prize(pick_size, hits);
}

std::string HistoryFileName(int pick_size) {
  return Link().history_file_name ? Link().history_file_name(pick_size) : std::string();
}

void SetHistoryFileName(int pick_size, std::string_view name) {
  if (Link().set_history_file_name) Link().set_history_file_name(pick_size, name);
}

}  // namespace wincheck
