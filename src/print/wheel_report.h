// The printed wheel: the played tickets laid out in as many columns as fit on the page,
// optionally numbered and with their sums, under headings that name the wheel, its reference
// and whether it has been saved, and a closing production line.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tickets/wheel_record.h"
#include "wheellib/library.h"

namespace print {

// Asks the player for the reference of `record` (the current wheel record); false when the
// player gave none.
using EnterReferenceHook = bool (*)(tickets::WheelRecord& record);

// How the tickets of a wheel of pick size k and G games go across the page.
struct WheelReportLayout {
  int bet_width = 0;    // digits of G, 0 when bet numbers are off
  int entry_width = 0;  // one ticket's share of a line, spacing excluded
  int columns = 1;
};
WheelReportLayout LayoutWheelReport(int pick_size, int games);

// Prints `tickets` (G tickets of k numbers each, ascending within each ticket, in the order
// the wheel screen shows them) of `wheel` played with `record`. When the record has no
// reference yet, `enter_reference` asks for one first (none given: nothing is printed). The
// full printer settings screen comes next; the report is printed when it opens the printer.
void PrintWheelReport(std::span<const uint8_t> tickets, tickets::WheelRecord& record,
                      const wheellib::CurrentWheel& wheel, EnterReferenceHook enter_reference);

// "Ref:  " + the reference + " (Saved " + the saved date + ")", or "(** NOT SAVED **)": the
// subtitle of the printed wheel and the reference line of the printed test drive.
std::string ReferenceLine(const tickets::WheelRecord& record);

// "Your Numbers: " and the numbers played at positions 1..N, twenty to a line, then a line
// end; counts its lines in the line counter.
void PrintYourNumbers(const tickets::WheelRecord& record, int numbers_used);

}  // namespace print
