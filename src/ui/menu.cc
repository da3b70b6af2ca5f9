/*
 * Shows a framed pick menu and runs its key loop. PickMenu splits the item text and sizes the
 * window from the longest item, the title and the row count. It places, opens and decorates the
 * window, then hands the items and the inner area to a Menu. Menu draws one page, moves a
 * highlight bar and returns the chosen item number; it keeps a page offset (0 or the row count)
 * and a bar row within the page, and the item is their sum. PickMenu then closes the window and
 * sets the key state to a plain Enter before returning.
 */
#include "ui/menu.h"

#include <algorithm>

#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

namespace {
constexpr size_t kMostItems = 20;
constexpr size_t kLongestItem = 60;

class Menu {
 public:
  Menu(std::vector<std::string> items, int page_height, int longest, WindowRect area)
      : items_(std::move(items)), rows_(page_height), longest_(longest), area_(area) {}

  // With more than 10 items rows_ is (count + 1) / 2, so Count() > rows_ means a second page; e.g.
  // 15 items give 8 rows and a second page of 7.
  int Count() const { return static_cast<int>(items_.size()); }
  bool TwoPages() const { return Count() > rows_; }

  // Shows the page from item offset + 1.
  void DrawPage() {
    SetWindow(area_);
    uint8_t box = Colour(kBoxColour);
    for (int row = 1; row <= rows_; ++row) {
      FillCells(1, row, area_.Width(), ' ', box);
      // Rows past the last item stay blank, as on a short second page.
      int index = offset_ + row - 1;
      if (index < Count()) PutText(2, row, items_[index], box);
    }
  }

  // The bar covers the longest item plus a margin of 4 cells from the area's first column, not the
  // whole area.
  void PaintBar(uint8_t attr) { PaintCells(1, bar_, longest_ + 4, attr); }

  void Start(int initial) {
    // An initial item on the second page opens that page; e.g. 15 items, 8 rows, initial 12 gives
    // offset 8 and bar (11 % 8) + 1 = 4, which is item 12. An out-of-range initial falls back to
    // item 1 on the first page.
    if (initial > rows_ && initial <= Count()) offset_ = rows_;
    if (initial > Count() || initial < 1) initial = 1;
    bar_ = (initial - 1) % rows_ + 1;
  }

  // The item whose first character is `key`, 0 when none.
  int HotKeyItem(uint8_t key) const {
    for (int i = 0; i < Count(); ++i) {
      if (static_cast<uint8_t>(items_[i][0]) == key) return i + 1;
    }
    return 0;
  }

  // Returns the item chosen, or 0 after Esc.
  int Run() {
    DrawPage();
    while (true) {
      PaintBar(Colour(kHighlightColour));
      while (true) {
        // GetKey returns 13 for Enter, Esc and live function keys, so the exit test reads LastKey
        // and EscPressed. Any other key is tried as a hot key after upper-casing, so a and A both
        // pick an item starting with A.
        uint8_t key = UpCase(GetKey());
        uint8_t last = LastKey();
        if (last == kEnterKey || last == kUpKey || last == kPgUpKey || last == kDownKey ||
            last == kPgDnKey || EscPressed()) {
          break;
        }
        // A hot key chooses at once. bar_ holds the item number itself with offset 0, so offset_ +
        // bar_ is that item even on the second page. LastKey is set to Enter so the test below
        // returns it.
        if (int item = HotKeyItem(key); item != 0) {
          offset_ = 0;
          bar_ = item;
          SetLastKey(kEnterKey);
          break;
        }
      }
      // The bar is repainted in the box colour before the menu returns or moves, so no highlight
      // is left behind.
      PaintBar(Colour(kBoxColour));
      if (EscPressed()) return 0;
      if (LastKey() == kEnterKey) return offset_ + bar_;
      Move(LastKey());
    }
  }

 private:
  void ShowPage(int offset) {
    offset_ = offset;
    DrawPage();
  }

  void Move(uint8_t key) {
    int selection = offset_ + bar_;
    switch (key) {
      case kUpKey:
        // Up at item 1 and Down at the last item do nothing; crossing a page edge shows the other
        // page with the bar at its near end.
        if (selection == 1) break;
        if (bar_ > 1) {
          --bar_;
        } else {
          ShowPage(0);
          bar_ = rows_;
        }
        break;
      case kDownKey:
        if (selection == Count()) break;
        if (bar_ < rows_) {
          ++bar_;
        } else {
          ShowPage(rows_);
          bar_ = 1;
        }
        break;
      case kPgUpKey:
        if (TwoPages()) ShowPage(0);
        break;
      case kPgDnKey:
        if (TwoPages()) {
          ShowPage(rows_);
          // The second page may hold one item fewer: 15 items in 8 rows leave 7, so bar 8 becomes
          // 7.
          bar_ = std::min(bar_, Count() - rows_);
        }
        break;
      default:
        break;
    }
  }

  std::vector<std::string> items_;
  int rows_;
  int longest_;
  WindowRect area_;
  int offset_ = 0;
  int bar_ = 1;
};
}  // namespace

// start runs one past each separator and may equal the size, so a final item without a trailing |
// is taken. For "A||B|" the result is A, then an empty item skipped, then B, then an empty tail
// skipped. An empty text gives no items, and PickMenu then returns 0 without opening a window.
std::vector<std::string> SplitMenuItems(std::string_view items) {
  std::vector<std::string> result;
  size_t start = 0;
  while (start <= items.size() && result.size() < kMostItems) {
    size_t end = std::min(items.find('|', start), items.size());
    if (end > start) result.emplace_back(items.substr(start, std::min(end - start, kLongestItem)));
    start = end + 1;
  }
  return result;
}

int PickMenu(int left, int top, int initial, std::string_view title, std::string_view items) {
  std::vector<std::string> list = SplitMenuItems(items);
  if (list.empty()) return 0;
  int count = static_cast<int>(list.size());
  int longest = 0;
  for (const std::string& item : list) longest = std::max(longest, static_cast<int>(item.size()));
  int width = std::max(longest, static_cast<int>(title.size()));
  // More than 10 items are shown on two pages of (count + 1) / 2 rows; e.g. 15 items give 8 rows.
  int rows = count > 10 ? (count + 1) / 2 : count;

  // Example with width 20 and 8 rows: left (76 - 20) / 2 = 28, right 52, top (21 - 8) / 2 = 6,
  // bottom 17. A window that would pass column 80 or row 24 is shifted left or up by the excess.
  if (left == 0) left = (76 - width) / 2;
  if (top == 0) top = (21 - rows) / 2;
  int right = left + width + 4;
  if (right > 80) {
    left -= right - 80;
    right = 80;
  }
  int bottom = top + rows + 3;
  if (bottom > 24) {
    top -= bottom - 24;
    bottom = 24;
  }

  OpenWindow(left, top, right, bottom);
  SetCursorShape(kHiddenCursor);
  uint8_t box = Colour(kBoxColour);
  SetTextAttr(box);
  ClearWindow();
  DrawFrame(kSingleFrame, box);
  // The shadow needs the two columns right of the frame, so it is drawn only when right is below
  // 78.
  if (right < 78) DrawShadow();
  WriteCentred(1, title);
  DrawDivider(2, kSingleInSingle, box);

  // The item area is indented so the items sit centred in the frame, and it is exactly rows high,
  // from top + 3 to bottom - 1.
  int indent = (right - left - longest + 1) / 2 - 1;
  Menu menu(std::move(list), rows, longest, {left + indent, top + 3, right - 1, bottom - 1});
  menu.Start(initial);
  int chosen = menu.Run();
  CloseWindow();
  // The menu's Esc and hot keys leave key state behind, so callers always see a cleared Esc and
  // LastKey 13. Esc is told apart by the 0 result.
  SetEscPressed(false);
  SetLastKey(kEnterKey);
  return chosen;
}

}  // namespace ui
