/*
 * Writes the status line on the last screen row and makes live the function keys it names.
 * SetStatusLine draws in the full-screen window and puts the caller's window, cursor, attribute
 * and cursor shape back afterwards.
 */
#include "ui/status_line.h"

#include <cctype>
#include <string>

#include "platform/console.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

namespace {
constexpr int kStatusRow = platform::kScreenRows;
}  // namespace

void SetStatusLine(std::string_view text, uint16_t placement) {
  // Only bits 0-6 give the column. The high byte must equal one of the three label values exactly
  // for a label to be shown.
  int column = placement & 0x7F;
  ScreenState saved = SaveScreenState();
  SetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
  if (column == 1) {
    FillCells(1, kStatusRow, platform::kScreenColumns, ' ', Colour(kStatusTextColour));
    SetActiveFunctionKeys(0);
  }
  PutText(column, kStatusRow, text, Colour(kStatusTextColour));
  size_t word_start = 0;
  // Each "-" paints its word, from after the last space through the dash, in the key colour,
  // whether or not a digit precedes it. "1-Help 0-Quit" at column 1 makes F1 and F10 live and
  // paints columns 1-2 and 8-9.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') word_start = i + 1;
    if (text[i] != '-') continue;
    if (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) {
      int digit = text[i - 1] - '0';
      AddActiveFunctionKey(FunctionKey(digit == 0 ? 10 : digit));
    }
    PaintCells(column + static_cast<int>(word_start), kStatusRow,
               static_cast<int>(i - word_start + 1), Colour(kStatusKeyColour));
  }
  switch (placement & 0xFF00) {
    case kEscDone:
      ShowEscLabel("Done");
      break;
    case kEscQuit:
      ShowEscLabel("Quit");
      break;
    case kEscNoChange:
      ShowEscLabel("No Change");
      break;
    default:
      break;
  }
  RestoreScreenState(saved);
}

void ShowEscLabel(std::string_view label) {
  int length = static_cast<int>(label.size());
  // Right-aligned to column 80: "Done" takes columns 77-80 and "ESC-" takes 73-76.
  PutTextAbs(81 - length, kStatusRow, label, Colour(kStatusTextColour));
  PutTextAbs(77 - length, kStatusRow, "ESC-", Colour(kStatusKeyColour));
}

}  // namespace ui
