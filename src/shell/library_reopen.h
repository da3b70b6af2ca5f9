// The open library after a program that may have changed it (the generator appends wheels
// while VARNW holds the library's index in memory).
#pragma once

#include <cstdint>

#include "shell/list_page.h"
#include "wheellib/library.h"

namespace shell {

// When the open library's file differs in size or time stamp from the file that was opened,
// saves the win check file, opens the library again (so that its new wheels show and no stale
// offset is read) and returns true; returns false, touching nothing, when the file is as it
// was opened. A library that can no longer be opened ends the program, as at start-up.
bool ReopenLibraryIfChanged();

// Puts the bar of a table of `group` (rows: its numbers used from the fewest; columns: its win
// types) on the cell of `numbers` and `win_type` (w * 16 + m), keeping the page where it is
// when the cell is on it, so that the bar stays on its wheel when rows or columns came before.
void PutBarOnCell(ListPage& page, int page_height, const wheellib::WheelGroup& group, int numbers,
                  uint8_t win_type);

}  // namespace shell
