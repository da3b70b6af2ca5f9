// The dialogues of the selection screen: the way of listing, the range of a list, the choice
// of another library, and its status line.
#pragma once

namespace shell {

// The "Choose Wheels" menu; returns the mode chosen, or `mode` after Esc.
int ChooseWheelsMenu(int mode);

// Edits the range of mode 1 (numbers used) or 2 (games) within what the pick size of
// `group_key` holds. Stores the new range and returns true unless it was left with Esc or the
// low end ended above the high end.
bool SetRangeDialog(int& low, int& high, int mode, int group_key);

// The library entry to show next: with two libraries the other one, with more the one chosen
// from the "Wheels Available" menu (Esc keeps the selected one).
int MoreWheels();

// The keys in force on the selection screen, with "ESC-Quit" when there is room for it.
void SelectionStatusLine(int mode);

}  // namespace shell
