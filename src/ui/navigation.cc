/*
 * Applies one navigation key to a scrolling view or a bar list by changing the caller's top and
 * bar in place; both functions use BackOnePage for PgUp.
 */
#include "ui/navigation.h"

#include "ui/keyboard.h"
#include "ui/keys.h"

namespace ui {

namespace {
// Moves `top` back a page, or one line when less than a page lies above; false at the top.
bool BackOnePage(int& top, int page) {
  if (top >= page) {
    top -= page;
  } else if (top > 0) {
    --top;
  } else {
    return false;
  }
  return true;
}
}  // namespace

uint8_t ScrollKey(int& top, int page, int total) {
  GetKey();
  switch (LastKey()) {
    case kHomeKey:
      top = 0;
      break;
    case kEndKey:
      // When all lines fit on one page, End leaves top unchanged.
      if (page < total) top = total - page;
      break;
    case kUpKey:
      if (top > 0) --top;
      break;
    case kPgUpKey:
      BackOnePage(top, page);
      break;
    case kDownKey:
      // With page 20 and total 30, Down stops at top 20, when 10 lines remain. PgDn jumps a page
      // only while a full page lies below, and otherwise creeps one line.
      if (top + page / 2 < total) ++top;
      break;
    case kPgDnKey:
      if (top + page < total) {
        top += page;
      } else if (top + page / 2 < total) {
        ++top;
      }
      break;
    default:
      return UpCase(LastKey());
  }
  return 0;
}

uint8_t ListKey(int& top, int& bar, int page, int total) {
  GetKey();
  switch (LastKey()) {
    case kUpKey:
      if (bar > 1) {
        --bar;
      } else if (top > 0) {
        --top;
      }
      break;
    case kPgUpKey:
      // PgUp at the very top moves the bar up a row instead.
      if (!BackOnePage(top, page) && bar > 1) --bar;
      break;
    case kHomeKey:
      // Home first goes to the page's first row, then, pressed again, to the first item.
      if (bar > 1) {
        bar = 1;
      } else {
        top = 0;
        bar = 1;
      }
      break;
    case kEndKey:
      // End first goes to the page's last row, then to the last item. With total 50, page 20, top
      // 0 and bar 5, End gives bar 20, then top 30 and bar 20 (item 50). A list shorter than a
      // page puts the bar on its last item.
      if (top + page <= total && bar < page) {
        bar = page;
      } else if (total >= page) {
        top = total - page;
        bar = page;
      } else {
        top = 0;
        bar = total;
      }
      break;
    case kDownKey:
      if (top + bar < total) {
        if (bar < page) {
          ++bar;
        } else {
          ++top;
        }
      }
      break;
    case kPgDnKey:
      if (top + page < total) {
        top += page;
      } else if (top + 1 < total) {
        ++top;
      }
      // Keeps the bar on an item: with total 25, page 20, top 0 and bar 10, PgDn gives top 20 and
      // bar 5 (item 25).
      if (top + bar > total) bar = total - top;
      break;
    default:
      return UpCase(LastKey());
  }
  return 0;
}

}  // namespace ui
