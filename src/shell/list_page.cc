#include "shell/list_page.h"

#include <algorithm>

namespace shell {

void ClampPage(ListPage& page, int rows, int page_height, int columns) {
  page.bar_column = std::clamp(page.bar_column, 1, std::max(columns, 1));
  if (page.top + page.bar_row > rows) {
    if (rows <= page_height) {
      page.top = 0;
      page.bar_row = rows;
    } else {
      page.top = rows - page_height;
      page.bar_row = page_height;
    }
  }
  // A list that was empty left the bar on row 0; once there are rows again it must stand on
  // one of them.
  if (rows > 0 && page.bar_row < 1) page.bar_row = 1;
}

uint8_t ScrollMark(int top, int page_height, int rows) {
  const bool above = top > 0;
  const bool below = top + page_height < rows;
  if (!above && !below) return 0xFE;
  if (above && below) return 0x12;
  return above ? 0x18 : 0x19;
}

}  // namespace shell
