// The status line on screen row 25: key names and what they do, and the function keys it
// makes live (a "-" after a digit names F1..F9, or F10 for 0).
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// Placement word: bits 0-6 the start column (1 starts a fresh line and a fresh key set;
// other columns add to what is there); bits 8-15 the Esc label: 100h "Done", 200h "Quit",
// 400h "No Change".
inline constexpr uint16_t kEscDone = 0x100;
inline constexpr uint16_t kEscQuit = 0x200;
inline constexpr uint16_t kEscNoChange = 0x400;

void SetStatusLine(std::string_view text, uint16_t placement);
// "ESC-" and `label`, flush with column 80 of row 25.
void ShowEscLabel(std::string_view label);

}  // namespace ui
