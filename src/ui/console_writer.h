// The console writer: the current window, the cursor inside it, the text attribute, and text
// output that moves the cursor (with wrapping and scrolling inside the window), all over the
// one cell screen of the platform. Coordinates are 1-based; x is the column, y the row.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

struct WindowRect {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool operator==(const WindowRect&) const = default;
};

// Makes (x1, y1)-(x2, y2) in screen coordinates the current window, cut to the screen, and
// puts the cursor at its top-left. A window may become empty (right < left), as the inside of
// a frame around too small a window does; nothing is then written into it.
void SetWindow(int x1, int y1, int x2, int y2);
void SetWindow(const WindowRect& rect);
WindowRect CurrentWindow();

// Moves the cursor to (x, y) of the current window; a position outside it is ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();

void SetTextAttr(uint8_t attr);
uint8_t TextAttr();

// Clears the window in the text attribute and puts the cursor at its top-left.
void ClearWindow();
// Clears from the cursor to the right edge of the window.
void ClearToEndOfLine();
// Writes text at the cursor in the text attribute; wraps at the right edge and scrolls the
// window up at its bottom. CR and LF move the cursor.
void WriteText(std::string_view text);

void SetCursorShape(uint16_t shape);
uint16_t CursorShape();

// Switches the text mode (2, 3 or 7): the whole screen becomes the window, cleared in 07h.
void SetTextMode(int mode);
int TextMode();

void ResetConsoleWriter();

}  // namespace ui
