// Where the highlight bar of the selection screen stands: the page shown of a list of rows
// and the bar's row and column on it.
#pragma once

#include <cstdint>

namespace shell {

struct ListPage {
  int top = 0;         // rows above the first one shown
  int bar_row = 1;     // 1-based on the page
  int bar_column = 1;  // 1-based in a table
};

// Keeps the bar on the rows and columns there are after a rebuild, on the same screen row
// when possible. With no rows at all the bar row is 0 (no bar).
void ClampPage(ListPage& page, int rows, int page_height, int columns);

// The mark in the frame's top line: FEh when all rows fit, else 12h (rows above and below),
// 18h (only above) or 19h (only below).
uint8_t ScrollMark(int top, int page_height, int rows);

}  // namespace shell
