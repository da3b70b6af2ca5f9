// The pairs and triads list of the numbers entry screen (F2, F3), in a framed column at the
// right of the grid. A list once built stays in the table, and shows again at the row where
// it was left, until the other kind is asked for.
#pragma once

#include "play/combination_table.h"
#include "ui/console_writer.h"

namespace play {

// `entry_window` is the inside of the numbers entry screen's frame.
void ShowCombinationList(CombinationTable& table, CombinationMode mode, const WheelGames& wheel,
                         const ui::WindowRect& entry_window);

}  // namespace play
