/*
 * Turns a played wheel's win tallies over the loaded history into counts and display text.
 * ComputeTestDriveTotals reads every drawing once. It adds each drawing's ComputeWinTallies result
 * into HitTotals through AddTallies, and it counts how many of the drawing's slot numbers were
 * played into GroupCounts. ResultEntries builds the " c-t#" and " c-(t-1)+B" entries that both the
 * per-drawing results and the totals line use, and WrapEntries splits long entry text into screen
 * lines. GroupTestLines and PlaceGroupBox build and place the group test box, while DrawingLine
 * and DrawingDetailLine format one drawing's number, date and slot numbers.
 */
#include "history/test_drive_results.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <type_traits>

#include "history/loaded_history.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "wheellib/library_format.h"

namespace history {

namespace {

// GetDrawing returns a DrawingArea, which is passed wherever DrawingBytes is expected; the
// assertion keeps the two types identical so no conversion is needed.
static_assert(std::is_same_v<DrawingArea, wincheck::DrawingBytes>);

constexpr size_t kMostTitle = 80;
// SlotNumbers clamps to this count of number slots, so a shape with larger counts cannot reach
// past the drawing's bytes.
constexpr int kNumberSlots = static_cast<int>(wincheck::kDrawingBytes - wincheck::kFirstNumberSlot);

// The entries of both tables for t = k down to the minimum prize.
template <typename Table>
std::string ResultEntries(const Table& no_bonus, const Table& bonus, int pick_size,
                          int minimum_prize) {
  std::string text;
  // Runs from the pick size, capped at kMaxHits so the index stays inside the tables, down to the
  // minimum prize but never below 1. Example: pick 6 with minimum 3 visits t = 6, 5, 4, 3.
  for (int t = std::min(pick_size, wincheck::kMaxHits); t >= std::max(minimum_prize, 1); --t) {
    const size_t at = static_cast<size_t>(t);
    if (no_bonus[at] > 0) {
      text.append(" ").append(std::to_string(no_bonus[at])).append("-");
      text.append(std::to_string(t)).append("#");
    }
    // A bonus tally at t is shown as t - 1 hits plus the bonus number; bonus[5] = 2 gives "
    // 2-4+B".
    if (bonus[at] > 0) {
      text.append(" ").append(std::to_string(bonus[at])).append("-");
      text.append(std::to_string(t - 1)).append("+B");
    }
  }
  return text;
}

// The drawing's numbers in their slots: drawn first, then bonus.
std::span<const uint8_t> SlotNumbers(const wincheck::DrawingBytes& drawing, int first, int count) {
  // First is clamped, then count is clamped against what remains, so the subspan stays within the
  // number slots for any shape; a first past the slots gives an empty span.
  first = std::clamp(first, 0, kNumberSlots);
  count = std::clamp(count, 0, kNumberSlots - first);
  return std::span<const uint8_t>(drawing).subspan(
      wincheck::kFirstNumberSlot + static_cast<size_t>(first), static_cast<size_t>(count));
}

std::string GroupRow(const std::string& hits, uint32_t times, uint32_t all) {
  char share[32];
  // The share of all drawings in percent, 7 wide with one decimal, and 0.0 when there are no
  // drawings. Example: 12 of 400 gives "    3.0".
  std::snprintf(share, sizeof share, "%7.1f", all == 0 ? 0.0 : 100.0 * times / all);
  return text::RightAligned(hits, 3) + "#s" + text::RightAligned(std::to_string(times), 6) + "x" +
         share + "%";
}

}  // namespace

void AddTallies(HitTotals& totals, const wincheck::WinTallies& tallies, int first, int last) {
  // Only t inside both the requested range and 1..kMaxHits is added, so wider bounds are clipped
  // instead of indexing past the arrays.
  for (int t = std::max(first, 1); t <= std::min(last, wincheck::kMaxHits); ++t) {
    const size_t at = static_cast<size_t>(t);
    totals.no_bonus_wins[at] += tallies.no_bonus_wins[at];
    totals.bonus_wins[at] += tallies.bonus_wins[at];
  }
}

int MinimumPrizeInUse(int setting, int pick_size) {
  // Example: with no setting, pick size 6 gives 3 and pick size 2 gives 1. A setting of k or more
  // is kept here, unlike in MinimumPrizeShown.
  return setting > 0 ? setting : std::max(pick_size - 3, 1);
}

int MinimumPrizeShown(int setting, int pick_size) {
  // With setting 6 and pick 6, the status line shows 3 while MinimumPrizeInUse still counts from
  // 6.
  return setting > 0 && setting < pick_size ? setting : std::max(pick_size - 3, 1);
}

std::string FormatDrawingResults(const wincheck::WinTallies& tallies, int pick_size,
                                 int minimum_prize) {
  const std::string entries =
      ResultEntries(tallies.no_bonus_wins, tallies.bonus_wins, pick_size, minimum_prize);
  // Empty entries mean that no tally at or above the minimum prize was above 0.
  return entries.empty() ? " ---" : entries;
}

std::string FormatTotals(const HitTotals& totals, int pick_size, int minimum_prize) {
  const std::string entries =
      ResultEntries(totals.no_bonus_wins, totals.bonus_wins, pick_size, minimum_prize);
  return " TOTALS: " + (entries.empty() ? std::string(" NONE") : entries) + " ";
}

PlayedNumbers PlayedNumbersOf(const tickets::WheelRecord& record) {
  PlayedNumbers played{};
  // Positions are 1-based and capped at kMaxNumberCount. Each number is a byte value that indexes
  // the 256-entry table directly.
  const int count = std::min(record.number_count(), tickets::kMaxNumberCount);
  for (int p = 1; p <= count; ++p) played[record.number(p)] = true;
  return played;
}

int GroupHits(const PlayedNumbers& played, const wincheck::DrawingBytes& drawing,
              wincheck::DrawingShape shape) {
  // Drawn and bonus slots count together, so a drawing can score more than drawn_count;
  // GroupTestLines reports those drawings in its ">D" row.
  const auto numbers = SlotNumbers(drawing, 0, shape.drawn_count + shape.bonus_count);
  return static_cast<int>(
      std::count_if(numbers.begin(), numbers.end(), [&](uint8_t n) { return played[n]; }));
}

wincheck::DrawingShape LoadedShape() {
  const HistoryHeader& header = LoadedHistory().header;
  return {header.drawn_count(), header.bonus_count()};
}

TestDriveTotals ComputeTestDriveTotals(const wincheck::TicketSets& tickets,
                                       const tickets::WheelRecord& record,
                                       const std::function<void(int drawing)>& progress) {
  TestDriveTotals totals;
  const PlayedNumbers played = PlayedNumbersOf(record);
  const wincheck::DrawingShape shape = LoadedShape();
  const int count = LoadedDrawingCount();
  for (int i = 1; i <= count; ++i) {
    // Drawings are numbered from 1, and progress runs before each drawing is tallied.
    if (progress) progress(i);
    const DrawingArea drawing = GetDrawing(i);
    // Hits are added for t = 1..k whatever the minimum prize is, so a later change of the minimum
    // only changes what is shown, not the totals.
    AddTallies(totals.hits, wincheck::ComputeWinTallies(tickets, drawing, shape), 1,
               tickets.pick_size);
    // Each drawing adds to exactly one group bucket, so the buckets sum to the drawing count.
    ++totals.groups[static_cast<size_t>(GroupHits(played, drawing, shape))];
  }
  return totals;
}

GroupTestText GroupTestLines(const GroupCounts& counts, int drawn_count, int bonus_count) {
  const int drawn = std::clamp(drawn_count, 0, kMaxNumbersPerDrawing);
  uint32_t all = 0;
  uint32_t more = 0;
  // Buckets above the clamped drawn count are summed into `more`; `all` sums every bucket so the
  // shares are of all drawings.
  for (size_t g = 0; g < counts.size(); ++g) {
    all += counts[g];
    if (static_cast<int>(g) > drawn) more += counts[g];
  }
  GroupTestText text;
  text.heading = {" GROUP TEST RESULTS", " HITS  TIMES   - % -"};
  // The ">D" row appears whenever the game has bonus numbers, even with a count of 0.
  if (bonus_count > 0 || more > 0)
    text.rows.push_back(GroupRow(">" + std::to_string(drawn), more, all));
  // With D = 6 and bonus numbers there are 8 rows: ">6", then 6 down to 0.
  for (int x = drawn; x >= 0; --x) {
    text.rows.push_back(GroupRow(std::to_string(x), counts[static_cast<size_t>(x)], all));
  }
  return text;
}

GroupBoxPlace PlaceGroupBox(int row_count) {
  constexpr int kBottom = 21;
  constexpr int kHighestTop = 3;
  constexpr int kAroundRows = 4;  // frame and the two heading lines
  GroupBoxPlace place;
  place.right = 79;
  place.bottom = kBottom;
  place.rows_per_column = std::max(row_count, 0);
  // The box needs its rows plus four lines and ends on row 21. It takes one column at the right
  // when its top stays at row 3 or below. Example: 8 rows give top 21 - 12 + 1 = 10. With 20 rows
  // the top would be -2, so they split into two columns of 10 starting at column 36, with top 8.
  if (kBottom - (place.rows_per_column + kAroundRows) + 1 >= kHighestTop) {
    place.left = 57;
  } else {
    place.columns = 2;
    place.rows_per_column = (place.rows_per_column + 1) / 2;
    place.left = 36;
  }
  place.top = kBottom - (place.rows_per_column + kAroundRows) + 1;
  return place;
}

std::string TestDriveTitle(std::string_view history_name) {
  std::string title = "PERFORMANCE TEST with ";
  title.append(history_name).append(" HISTORY");
  return title.substr(0, kMostTitle);
}

std::string DrawingLine(int index, const wincheck::DrawingBytes& drawing,
                        std::string_view results) {
  std::string line = text::RightAligned(std::to_string(index), 5);
  // The packed date is read as a word from the first bytes of the drawing.
  line += text::RightAligned(text::FormatDate(wheellib::GetWord(drawing.data())), 9);
  line += results;
  return line;
}

std::string DrawingDetailLine(int index, const wincheck::DrawingBytes& drawing,
                              wincheck::DrawingShape shape) {
  // A single blank as the results leaves one space between the date and the numbers.
  std::string line = DrawingLine(index, drawing, " ");
  line += text::FormatNumberList(SlotNumbers(drawing, 0, shape.drawn_count));
  if (shape.bonus_count > 0) {
    line +=
        " " + text::FormatNumberList(SlotNumbers(drawing, shape.drawn_count, shape.bonus_count));
  }
  return line;
}

std::vector<std::string> WrapEntries(std::string_view text, size_t width, size_t indent) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  // An indent that fills the whole width would leave no room for text, so it is dropped.
  if (indent >= width) indent = 0;
  std::string line(text);
  while (line.size() > width) {
    // The cut is at the last blank at or before the width, so that blank starts the next line. If
    // there is no blank, or it lies within the indent, the cut is hard at the width, which keeps
    // every pass shortening the text. Example: width 10 with indent 2 on " 1-6# 2-5# 3-4#" gives "
    // 1-6# 2-5#" and then "   3-4#".
    size_t cut = line.rfind(' ', width);
    if (cut == std::string::npos || cut <= indent) cut = width;
    const std::string rest = line.substr(cut);
    lines.push_back(line.substr(0, cut));
    // A remainder of blanks only ends the wrapping without adding an empty last line.
    if (rest.find_first_not_of(' ') == std::string::npos) return lines;
    line = std::string(indent, ' ') + rest;
  }
  lines.push_back(line);
  return lines;
}

}  // namespace history
