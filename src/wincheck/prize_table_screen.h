// The prize table screen ("WinInfo") of the current wheel: F9 on the selection screen, F6 on
// the wheel screen.
#pragma once

namespace wincheck {

// The most and the fewest winning tickets of the current wheel for each count of numbers
// correct, with Left/Right choosing how many power numbers are taken as correct. Returns on
// Enter or Esc; the screen is restored.
void ShowPrizeTable();

}  // namespace wincheck
