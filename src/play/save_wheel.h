// Saving the wheel being played for win checking: a copy of the current wheel record, with a
// reference of the player's and today's date, appended to the win check table. The file
// itself is written at the win check file's save points, but for the first wheel of a library
// that has none yet, which makes it at once.
#pragma once

namespace play {

// True when a record was appended; the current wheel record then carries the saved date and
// the reference. Refuses a win check file that is not this program's to write (in use by
// another program, or read-only) and a full table, and asks before saving a wheel whose exact
// record (all 144 bytes) is saved already.
bool SaveCurrentWheel();

// The reference prompt; true when the player confirmed a reference with Enter, which the
// current wheel record then holds. A saved wheel starts from an empty field.
bool EnterReference();

// The number (1..count) of the first saved record equal to the current wheel record in all
// its bytes, 0 when there is none.
int SavedCopyOfCurrentWheel();

}  // namespace play
