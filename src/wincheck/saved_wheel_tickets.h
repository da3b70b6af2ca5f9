// A saved wheel made current again and turned back into its tickets, for checking.
#pragma once

#include <optional>

#include "tickets/tickets.h"
#include "tickets/wheel_record.h"

namespace wincheck {

// Selects the wheel of `record` in the open library. A wheel the library does not hold is
// reported ("Wheel Not in Library.") and false is returned, so that its neighbour is never
// taken for it.
bool SelectSavedWheel(const tickets::WheelRecord& record);

// Selects and unpacks the wheel of `record` and puts the record's numbers in place of its
// positions: G tickets of k numbers, each ascending, sorted. nullopt when the wheel cannot be
// selected or unpacked (the player has been told) or its tickets do not fit in memory ("Out of
// Memory").
std::optional<tickets::TicketBuffer> ExpandSavedWheel(const tickets::WheelRecord& record);

}  // namespace wincheck
