// The window stack: each OpenWindow saves the cells it covers (with room for a drop shadow),
// the screen state and the live function keys; CloseWindow puts all three back.
#pragma once

#include <cstdint>

#include "ui/console_writer.h"

namespace ui {

// What a window save or a status-line update must put back.
struct ScreenState {
  WindowRect window;
  int cursor_x = 1;  // within the window
  int cursor_y = 1;
  uint8_t text_attr = 0x07;
  uint16_t cursor_shape = 0;
};

ScreenState SaveScreenState();
void RestoreScreenState(const ScreenState& state);

// Saves what (x1, y1)-(x2, y2) covers, plus 2 columns to the right when x2 < 79 and 1 row
// below when y2 < 25 for the shadow, and makes it the current window.
void OpenWindow(int x1, int y1, int x2, int y2);
// Pops the top window and restores its cells, screen state and function keys; does nothing
// when no window is open.
void CloseWindow();

int OpenWindowCount();
// The screen region the top window saved; false when no window is open.
bool TopWindowRegion(WindowRect& region);

void ResetWindows();

}  // namespace ui
