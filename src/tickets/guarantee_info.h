// A wheel's guarantee as text: the 40-character summary line of the wheel lists and the title
// of the current wheel. (Its third form, the prize table screen, is prize_table_screen.h.)
#pragma once

#include <string>

#include "wheellib/wheel_id.h"

namespace tickets {

// The number naming a win type in a pick size: 100 * pick + 10 * win + (right - win), so
// pick 6, win 3 with 6 right is 633.
int TypeNumber(int pick_size, int win_size, int right_size);
// "3/6" for win 3 with 6 right.
std::string WinTypeText(int win_size, int right_size);

// Type number (columns 1-5), numbers used (6-8), games with thousands separators (9-18, the
// power-number count in column 11 when there are any) and "    Win w with m Right" (19-40).
std::string FormatWheelSummary(wheellib::WheelId id);

// "63310 Win 3 with 6 Right, 10 Nrs in 20 Games", with " (1 Power)" after it when the wheel
// has power numbers.
std::string GuaranteeTitle(wheellib::WheelId id);
// The same for the current wheel.
std::string GuaranteeTitle();

}  // namespace tickets
