/*
 * Returns every ui layer, the shared screen frame and today's date to their start-up state by
 * blanking the frame and calling each layer's own reset.
 */
#include "ui/reset.h"

#include "platform/console_screen.h"
#include "text/dates.h"
#include "ui/console_writer.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

void ResetUiState() {
  platform::Frame blank;
  platform::Screen() = blank;
  ResetConsoleWriter();
  ResetScreen();
  ResetWindows();
  ResetKeyboard();
  ResetFields();
  ResetHelp();
  text::ResetToday();
}

}  // namespace ui
