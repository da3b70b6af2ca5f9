// Yes/no questions, message boxes, the "Press Enter" strip and the key filter they share.
// Each opens its window and closes it again before it returns.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Up to five "|"-separated lines with " (Y/N)? " after the last; true for Y, false for N or
// Esc. Other keys beep.
bool AskYesNo(int top, std::string_view text);
// One or two "|"-separated lines and "Press ENTER to Acknowledge"; returns on Enter or Esc
// (the Esc does not reach the caller).
void MessageBox(int top, std::string_view text);

enum class StripKind : int { kToBegin = 0, kToContinue = 1, kToFinish = 2 };
// The blinking "Press Enter" strip on the last-but-one row of the current window; returns on
// Enter, Esc, a field terminator or a live function key (EscPressed tells Esc).
void PressEnterStrip(StripKind kind);

// Reads keys until one (upper-cased) is in `keys` or Esc is pressed, beeping at the others.
uint8_t WaitForKeyIn(std::string_view keys);

}  // namespace ui
