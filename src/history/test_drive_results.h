// The test drive's arithmetic: the results of a played wheel over every drawing of the loaded
// draw history, the texts that show them, and the group test (how many of each drawing's
// numbers were among the numbers played at all).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "history_files/history_header.h"
#include "tickets/wheel_record.h"
#include "wincheck/win_tallies.h"

namespace history {

// The win tallies summed over drawings, by total hits t (32-bit sums).
struct HitTotals {
  std::array<uint32_t, wincheck::kMaxHits + 1> no_bonus_wins{};
  std::array<uint32_t, wincheck::kMaxHits + 1> bonus_wins{};
  bool operator==(const HitTotals&) const = default;
};
// Adds both tallies of one drawing for t = first..last.
void AddTallies(HitTotals& totals, const wincheck::WinTallies& tallies, int first, int last);

// GroupCounts[g]: the drawings of which exactly g numbers (drawn and bonus alike) were played.
using GroupCounts = std::array<uint16_t, kMaxNumbersPerDrawing + 1>;

// The minimum prize the results count from: the setting, or k - 3 (at least 1) while none is
// set for the pick size.
int MinimumPrizeInUse(int setting, int pick_size);
// The minimum prize the status line names: the setting, or k - 3 when none is set or the
// setting is k or more.
int MinimumPrizeShown(int setting, int pick_size);

// One entry per tally above 0, for t = k down to the minimum prize, the tally without bonus
// first: " c-t#", or " c-(t-1)+B" with a bonus number. " ---" when nothing was won.
std::string FormatDrawingResults(const wincheck::WinTallies& tallies, int pick_size,
                                 int minimum_prize);
// " TOTALS: " + the same entries from the totals (" NONE" when nothing was won) + " ".
std::string FormatTotals(const HitTotals& totals, int pick_size, int minimum_prize);

// The numbers played at positions 1..N of the record, as a table of all byte values.
using PlayedNumbers = std::array<bool, 256>;
PlayedNumbers PlayedNumbersOf(const tickets::WheelRecord& record);
// How many of the drawing's D + B numbers are among the played numbers.
int GroupHits(const PlayedNumbers& played, const wincheck::DrawingBytes& drawing,
              wincheck::DrawingShape shape);

// The drawn and bonus counts of the loaded history.
wincheck::DrawingShape LoadedShape();

struct TestDriveTotals {
  HitTotals hits;  // t = 1..k
  GroupCounts groups{};
};
// One pass over every drawing of the loaded history, in file order; `progress` (when given)
// is told the number of each drawing before it is tallied.
TestDriveTotals ComputeTestDriveTotals(const wincheck::TicketSets& tickets,
                                       const tickets::WheelRecord& record,
                                       const std::function<void(int drawing)>& progress = {});

// The group test's lines: its title, its column heading, then one line per hit count from D
// down to 0 with how many drawings had it and their share of all drawings. When drawings can
// have more than D group hits (bonus numbers, or a drawing repeating a number), a line " >D"
// above them counts those drawings.
struct GroupTestText {
  std::vector<std::string> heading;  // title and column heading
  std::vector<std::string> rows;     // 20 characters each
};
GroupTestText GroupTestLines(const GroupCounts& counts, int drawn_count, int bonus_count);

// Where the group test box stands (its frame, screen coordinates) and how its rows run: in
// one column ending on row 21 when it fits below row 3, else in two columns side by side.
struct GroupBoxPlace {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int columns = 1;
  int rows_per_column = 0;
};
GroupBoxPlace PlaceGroupBox(int row_count);

// "PERFORMANCE TEST with " + name + " HISTORY", at most 80 characters.
std::string TestDriveTitle(std::string_view history_name);
// A drawing in the list and in print: its number right-aligned in 5 columns, its date in 9,
// then `results`.
std::string DrawingLine(int index, const wincheck::DrawingBytes& drawing, std::string_view results);
// The detail line of a drawing: number and date as in the list, a blank, the drawn numbers
// (05-12-...-49 and a blank) and, when there are bonus numbers, a blank and those.
std::string DrawingDetailLine(int index, const wincheck::DrawingBytes& drawing,
                              wincheck::DrawingShape shape);

// `text` broken into lines of at most `width` characters at the blank before an entry; each
// further line starts with `indent` blanks before that entry's blank. A part without a blank
// to break at is cut at the width.
std::vector<std::string> WrapEntries(std::string_view text, size_t width, size_t indent);

}  // namespace history
