// The test drive: the played wheel, with the player's numbers, replayed against every drawing
// of a draw history file. It shows each drawing with what the tickets won, the totals over all
// drawings, a group test (how often so many of the drawn numbers were among the numbers played
// at all), and prints the whole test.
#pragma once

#include <cstdint>
#include <span>

#include "history/test_drive_results.h"
#include "wincheck/win_tallies.h"

namespace history {

// F7 or T on the wheel screen: `tickets` are the wheel screen's tickets (G tickets of k
// numbers of the current wheel, in screen order), `highest_number` the highest number played,
// which the history files offered must reach. The history file tested becomes the one
// remembered for the pick size and stays loaded. The screen is as it was afterwards.
void TestDrive(std::span<const uint8_t> tickets, int highest_number);

// The group test box, drawn over what is on the screen without saving it (the caller puts
// back what it covers): for every number of hits, how many drawings had it and their share.
void GroupTest(const GroupCounts& counts, wincheck::DrawingShape shape);

// F2 or P in the test drive: all drawings, or only those with winners, with the player's
// numbers and the totals, through the short printer settings screen.
void PrintTestDrive(const wincheck::TicketSets& tickets);

}  // namespace history
