/*
 * Keeps a stack of open windows. Each entry holds the cells the window covered, the screen state
 * and the live function keys from before it opened. Windows must close in the reverse order of
 * opening, since each puts the screen back as it was when that window opened.
 */
#include "ui/windows.h"

#include <vector>

#include "platform/console_screen.h"
#include "ui/keyboard.h"

namespace ui {

namespace {
struct WindowRecord {
  ScreenState previous_state;
  FunctionKeySet previous_function_keys = 0;
  std::vector<platform::Cell> saved_cells;
  WindowRect region;
};

std::vector<WindowRecord>& Stack() {
  static std::vector<WindowRecord> stack;
  return stack;
}
}  // namespace

ScreenState SaveScreenState() {
  return {CurrentWindow(), WhereX(), WhereY(), TextAttr(), CursorShape()};
}

void RestoreScreenState(const ScreenState& state) {
  SetWindow(state.window);
  GotoXY(state.cursor_x, state.cursor_y);
  SetTextAttr(state.text_attr);
  SetCursorShape(state.cursor_shape);
}

void OpenWindow(int x1, int y1, int x2, int y2) {
  WindowRecord record;
  record.previous_state = SaveScreenState();
  record.previous_function_keys = ActiveFunctionKeys();
  SetWindow(x1, y1, x2, y2);
  // The region is read back from the window as set, then widened for the shadow. When set as
  // asked, 25,16-65,20 saves columns 25-67 of rows 16-21, 258 cells.
  WindowRect region = CurrentWindow();
  if (region.right < 79) region.right += 2;
  if (region.bottom < 25) region.bottom += 1;
  record.region = region;
  const platform::Frame& screen = platform::Screen();
  for (int row = region.top; row <= region.bottom; ++row) {
    for (int column = region.left; column <= region.right; ++column) {
      // Cells are stored row by row; screen coordinates count from 1, the frame from 0.
      record.saved_cells.push_back(screen.at(row - 1, column - 1));
    }
  }
  Stack().push_back(std::move(record));
}

void CloseWindow() {
  if (Stack().empty()) return;
  WindowRecord record = std::move(Stack().back());
  Stack().pop_back();
  platform::Frame& screen = platform::Screen();
  size_t index = 0;
  for (int row = record.region.top; row <= record.region.bottom; ++row) {
    for (int column = record.region.left; column <= record.region.right; ++column) {
      screen.at(row - 1, column - 1) = record.saved_cells[index++];
    }
  }
  RestoreScreenState(record.previous_state);
  // Function keys made live inside the window, by a status line for instance, end with it.
  SetActiveFunctionKeys(record.previous_function_keys);
}

int OpenWindowCount() { return static_cast<int>(Stack().size()); }

bool TopWindowRegion(WindowRect& region) {
  if (Stack().empty()) return false;
  region = Stack().back().region;
  return true;
}

void ResetWindows() { Stack().clear(); }

}  // namespace ui
