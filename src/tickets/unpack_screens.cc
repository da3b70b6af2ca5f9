/*
 * Plugs three callbacks into the wheel library's unpacking: a progress window shown before
 * decoding starts, ui::CloseWindow to remove it, and a message box for a library error code.
 */
#include "tickets/unpack_screens.h"

#include "platform/console_screen.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wheellib/unpack_hooks.h"

namespace tickets {

namespace {

void ShowUnpackProgress() {
  // A window over columns 25-65 and rows 16-20, with its two lines centred on rows 1 and 3.
  ui::OpenWindow(25, 16, 65, 20);
  ui::DrawFrame(1, ui::Colour(ui::kHighlightColour));
  ui::SetTextAttr(ui::Colour(ui::kHighlightColour));
  ui::ClearWindow();
  ui::WriteCentred(1, "One Moment Please ...");
  ui::WriteCentred(3, "Un-Compressing Wheel");
  platform::ShowScreen();  // decoding runs without reading keys, so show the window now
}

void ReportUnpackError(int error) { ui::MessageBox(20, wheellib::LibraryErrorMessage(error)); }

}  // namespace

void InstallUnpackScreens() {
  wheellib::SetUnpackHooks({ShowUnpackProgress, ui::CloseWindow, ReportUnpackError});
}

}  // namespace tickets
