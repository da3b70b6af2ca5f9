// The texts of the selection screen: its title, the range line, the key hints, the status
// line, and the rows of the table of win types.
#pragma once

#include <string>

#include "wheellib/library.h"

namespace shell {

// " Pick 6 Wheels by NUMBERS USED ", " Pick 6 12-Number Wheels ", " Pick 6 NO Power Number
// Wheels " (mode 0 names the power numbers only when the library has more than one group).
std::string SelectionTitle(int mode, int group_key, int preset_numbers, bool several_groups);

// " 4 to 20 NUMBERS  (15 Wheels) " for mode 1, with " GAMES " for mode 2.
std::string RangeText(int mode, int low, int high, int wheel_count);

// The hint under the frame; the keys +, * and - are named where they change something.
std::string HintText(bool name_group_keys);

// "F1-Help F2-Range F3-AltMenu F7-MoreWheels F8-Generator F9-WinInfo F10-WinCheck", each
// key only where it works.
std::string SelectionStatusText(int mode, bool generator_installed, bool several_libraries);

// The two heading rows of the table: type numbers, then "  ##" and the win types.
std::string TypeNumberHeading(const wheellib::WheelGroup& group, int pick_size, int column_width);
std::string WinTypeHeading(const wheellib::WheelGroup& group, int column_width);

// A table row: the numbers used in 4 columns, then the games of each win type's wheel or "-".
std::string TableRowText(const wheellib::GroupMatrix& matrix, int numbers, int columns,
                         int column_width);
// The identifier in a cell of the matrix; 0 for an empty cell or one outside it.
wheellib::WheelId MatrixCell(const wheellib::GroupMatrix& matrix, int numbers, int column);

// The information line of an empty table cell: "  ** No 11-Number 3/6 Wheels Available".
std::string NoWheelText(int numbers, uint8_t win_type, int power_numbers);

}  // namespace shell
