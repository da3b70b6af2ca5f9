// The page layout of the printed list of saved wheels: which records go on it, in groups of
// five, under the column heading on each page.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tickets/wheel_record.h"

namespace wincheck {

// The choices of the print options menu, in its order.
enum class SavedWheelsChoice : int {
  kLastFullPage = 1,
  kAll = 2,
  kOnlyMarked = 3,
  kOnlyUnmarked = 4,
};

// How many records a page of `lines_per_page` lines holds: for 60 lines, 45 in 9 groups of 5.
int FullPageRecords(int lines_per_page);

// The pages of the list of `records` (record 1 first): each page is the lines printed under
// its headings, which take `heading_lines` lines: the column heading, an empty line, then the
// chosen records, an empty line after every five. A marked record shows "X" in its mark
// column. An empty line stands alone; a record line or the column heading is printed after
// the left margin.
std::vector<std::vector<std::string>> LayOutSavedWheels(
    std::span<const tickets::WheelRecord> records, SavedWheelsChoice choice, int lines_per_page,
    int heading_lines);

}  // namespace wincheck
