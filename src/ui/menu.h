// The pick menu: a framed list of items from one "|"-separated text, chosen with the arrow
// keys, PgUp/PgDn (two pages when there are more than 10 items) or an item's first character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Splits an item string: at most 20 items of at most 60 characters; empty items (two
// separators in a row, one at the start or end) are dropped.
std::vector<std::string> SplitMenuItems(std::string_view items);

// Returns the item chosen (1..n) or 0 after Esc; left/top 0 centre the menu. Afterwards
// EscPressed is clear and LastKey is 13.
int PickMenu(int left, int top, int initial, std::string_view title, std::string_view items);

}  // namespace ui
