// The open library after a program that may have changed it (the generator appends wheels
// while VARNW holds the library's index in memory).
#pragma once

namespace shell {

// When the open library's file differs in size or time stamp from the file that was opened,
// saves the win check file, opens the library again (so that its new wheels show and no stale
// offset is read) and returns true; returns false, touching nothing, when the file is as it
// was opened. A library that can no longer be opened ends the program, as at start-up.
bool ReopenLibraryIfChanged();

}  // namespace shell
