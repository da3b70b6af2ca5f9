// A saved wheel made current again and turned back into its tickets, for checking.
#pragma once

#include <optional>

#include "wheelplay/tickets.h"
#include "wheelplay/wheel_record.h"

namespace wincheck {

// Selects the wheel of `record` in the open library. A wheel the library does not hold is
// reported ("Wheel Not in Library.") and false is returned, so that its neighbour is never
// taken for it.
bool SelectSavedWheel(const wheelplay::WheelRecord& record);

// Selects and unpacks the wheel of `record` and puts the record's numbers in place of its
// positions: G tickets of k numbers, each ascending, sorted. nullopt when the wheel cannot be
// selected or unpacked (the player has been told) or its tickets do not fit in memory ("Out of
// Memory").
std::optional<wheelplay::TicketBuffer> ExpandSavedWheel(const wheelplay::WheelRecord& record);

}  // namespace wincheck
