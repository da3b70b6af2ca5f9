/*
 * Gives the wheel library its unpacking screens: a framed "One Moment Please" window while a wheel
 * is decoded, CloseWindow to remove it, and a message box for a failed unpack.
 */
#include "ui/unpack_screens.h"

#include "platform/console_screen.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wheellib/unpack_hooks.h"

namespace ui {

namespace {

void ShowUnpackProgress() {
  OpenWindow(25, 16, 65, 20);
  DrawFrame(1, Colour(kHighlightColour));
  SetTextAttr(Colour(kHighlightColour));
  ClearWindow();
  WriteCentred(1, "One Moment Please ...");
  WriteCentred(3, "Un-Compressing Wheel");
  platform::ShowScreen();  // decoding runs without reading keys, so show the window now
}

void ReportUnpackError(int error) { MessageBox(20, LibraryErrorMessage(error)); }

}  // namespace

void InstallUnpackScreens() {
  // The hooks are given in the order show progress, close, report error.
  SetUnpackHooks({ShowUnpackProgress, CloseWindow, ReportUnpackError});
}

}  // namespace ui
