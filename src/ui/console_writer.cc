/*
 * Draws text into the platform's one cell screen through a single static record that holds the
 * current window and the text attribute. The screen's own cursor, cursor shape and mode are the
 * rest of the writer's state. Public calls take window-relative 1-based positions, turn them into
 * 1-based screen positions, and CellAt turns those into the screen's 0-based cells. SetWindow
 * moves the cursor to the new window's top-left, while ResetConsoleWriter restores the full 80x25
 * window and attribute 07h without moving the cursor.
 */
#include "ui/console_writer.h"

#include <algorithm>

#include "platform/console_screen.h"

namespace ui {

namespace {
struct WriterRecord {
  WindowRect window;
  uint8_t text_attr = 0x07;
};

WriterRecord& Writer() {
  static WriterRecord record;
  return record;
}

// 1-based (column, row) becomes the screen's 0-based (row, column).
platform::Cell& CellAt(int column, int row) { return platform::Screen().at(row - 1, column - 1); }

void PlaceCursor(int column, int row) {
  platform::Frame& screen = platform::Screen();
  // Clamping keeps the cursor on the screen even when it is placed from an empty or clipped
  // window.
  screen.cursor_col = std::clamp(column, 1, platform::kScreenColumns) - 1;
  screen.cursor_row = std::clamp(row, 1, platform::kScreenRows) - 1;
}

void ClearRow(int row, int from_column, int to_column) {
  for (int column = from_column; column <= to_column; ++column) {
    CellAt(column, row) = {' ', Writer().text_attr};
  }
}

void ScrollWindowUp() {
  const WindowRect& w = Writer().window;
  // Each row from top to bottom-1 takes the row below it, and the freed bottom row is then cleared
  // in the current attribute.
  for (int row = w.top; row < w.bottom; ++row) {
    for (int column = w.left; column <= w.right; ++column) {
      CellAt(column, row) = CellAt(column, row + 1);
    }
  }
  ClearRow(w.bottom, w.left, w.right);
}
}  // namespace

void SetWindow(int x1, int y1, int x2, int y2) {
  WindowRect& w = Writer().window;
  // Only the edges are cut to the screen; nothing makes right >= left, so the window can be empty.
  w.left = std::max(x1, 1);
  w.top = std::max(y1, 1);
  w.right = std::min(x2, platform::kScreenColumns);
  w.bottom = std::min(y2, platform::kScreenRows);
  PlaceCursor(w.left, w.top);
}

void SetWindow(const WindowRect& rect) { SetWindow(rect.left, rect.top, rect.right, rect.bottom); }

WindowRect CurrentWindow() { return Writer().window; }

void GotoXY(int x, int y) {
  const WindowRect& w = Writer().window;
  // In a window with left 10 and right 20 (width 11), GotoXY(11, 1) puts the cursor at screen
  // column 20, and GotoXY(12, 1) does nothing.
  if (x < 1 || y < 1 || x > w.Width() || y > w.Height()) return;
  PlaceCursor(w.left + x - 1, w.top + y - 1);
}

// cursor_col + 1 is the screen column, and subtracting left - 1 gives the window column:
// cursor_col 9 with left 10 gives 1.
int WhereX() { return platform::Screen().cursor_col + 1 - Writer().window.left + 1; }
int WhereY() { return platform::Screen().cursor_row + 1 - Writer().window.top + 1; }

void SetTextAttr(uint8_t attr) { Writer().text_attr = attr; }
uint8_t TextAttr() { return Writer().text_attr; }

void ClearWindow() {
  const WindowRect& w = Writer().window;
  for (int row = w.top; row <= w.bottom; ++row) ClearRow(row, w.left, w.right);
  PlaceCursor(w.left, w.top);
}

void ClearToEndOfLine() {
  const WindowRect& w = Writer().window;
  if (w.Width() < 1 || w.Height() < 1) return;
  // Clears the cursor's row from its column to the window's right edge; the cursor does not move.
  ClearRow(platform::Screen().cursor_row + 1, platform::Screen().cursor_col + 1, w.right);
}

void WriteText(std::string_view text) {
  const WindowRect& w = Writer().window;
  if (w.Width() < 1 || w.Height() < 1) return;
  // Clamping places a cursor that lies outside the window, as it can after another window was set,
  // at the nearest window cell.
  int x = std::clamp(WhereX(), 1, w.Width());
  int y = std::clamp(WhereY(), 1, w.Height());
  auto next_line = [&] {
    x = 1;
    if (y < w.Height()) {
      ++y;
    } else {
      ScrollWindowUp();
    }
  };
  for (char ch : text) {
    if (ch == '\r') {
      x = 1;
    } else if (ch == '\n') {
      int column = x;
      next_line();
      // LF moves down one line (scrolling at the bottom) but keeps the column, so "\r\n" is needed
      // to start a fresh line.
      x = column;
    } else {
      CellAt(w.left + x - 1, w.top + y - 1) = {static_cast<uint8_t>(ch), Writer().text_attr};
      if (x < w.Width()) {
        ++x;
      } else {
        // Writing the last column wraps at once, so a full-width line leaves the cursor at the
        // start of the next line, scrolling first if that line was the bottom.
        next_line();
      }
    }
  }
  // The cursor is stored back only once the whole text has been written.
  PlaceCursor(w.left + x - 1, w.top + y - 1);
}

void SetCursorShape(uint16_t shape) { platform::Screen().cursor_shape = shape; }
uint16_t CursorShape() { return platform::Screen().cursor_shape; }

void SetTextMode(int mode) {
  platform::Screen().mode = mode;
  // A mode change also resets the attribute and makes the whole screen the window, so the clear
  // that follows uses 07h.
  Writer().text_attr = 0x07;
  SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
  ClearWindow();
}

int TextMode() { return platform::Screen().mode; }

void ResetConsoleWriter() { Writer() = WriterRecord{}; }

}  // namespace ui
