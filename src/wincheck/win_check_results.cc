/*
 * Turns the facts of one win check into result lines of at most 80 columns. BuildResultLines first
 * writes the wheel, the drawing and the hit lines on the left. It then lays the prize table beside
 * them, starting at the CORRECT line, and lets the table run down onto new lines when it is
 * longer. It ends with an optional totals line and a closing empty line. The helpers pad lines,
 * format counts (a dash for zero) and plain numbers (no thousands separators), and take slices of
 * the drawing's number slots. MinimumPrizeInForce is the rule that turns a stored minimum prize
 * into the q passed in.
 */
#include "wincheck/win_check_results.h"

#include <algorithm>
#include <span>

#include "text/dates.h"
#include "text/text_format.h"
#include "wheellib/library_format.h"

namespace wincheck {

namespace {

// Every line is cut to this width at the end of BuildResultLines, so a left-hand line padded to
// the table column plus a long prize row loses its tail.
constexpr size_t kLineLimit = 80;
// Wheel number lines are filled to 72 columns, counting three columns a number after a nine-column
// label. For example, (72 - 9) / 3 = 21 numbers go on each line, so 30 played numbers give lines
// of 21 and 9.
constexpr size_t kNumbersLineLimit = 72;
constexpr size_t kLabelWidth = 9;
// Prize rows are appended at column 35 of the line they share; a left-hand line already longer
// than 35 is not padded, and the row follows it directly.
constexpr size_t kTableColumn = 35;
constexpr size_t kTotalsColumn = 28;
// From this pick size on, the prize table starts a line higher to find room.
constexpr int kTallPickSize = 10;

std::string PaddedTo(std::string line, size_t width) {
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

std::string Count(int value, int width) {
  return text::FormatNumber(value, static_cast<uint16_t>(width | text::kDashForZero));
}

std::string Plain(int value, int width) {
  return text::FormatNumber(value, static_cast<uint16_t>(width | text::kNoThousands));
}

// " WHEEL:  " and the played numbers, as many to a line as fit in 72 columns; the lines after
// the first start with nine blanks.
void AddWheelLines(std::vector<std::string>& lines, std::span<const uint8_t> played) {
  std::string line = " WHEEL:  ";
  size_t at = 0;
  // A do loop, so even an empty list of played numbers gives one WHEEL line with the label alone.
  do {
    const size_t fit = (kNumbersLineLimit - line.size()) / 3;
    const size_t take = std::min(fit, played.size() - at);
    line += text::FormatNumberList(played.subspan(at, take));
    at += take;
    lines.push_back(line);
    line = std::string(kLabelWidth, ' ');
  } while (at < played.size());
}

// Both ends are clamped to the slots after kFirstNumberSlot, so drawn and bonus counts larger than
// the slots yield a shorter span that stays inside the drawing bytes.
std::span<const uint8_t> DrawingSlots(const DrawingToCheck& drawing, int first, int count) {
  const int slots = static_cast<int>(kDrawingBytes - kFirstNumberSlot);
  first = std::clamp(first, 0, slots);
  count = std::clamp(count, 0, slots - first);
  return std::span<const uint8_t>(drawing.bytes)
      .subspan(kFirstNumberSlot + static_cast<size_t>(first), static_cast<size_t>(count));
}

}  // namespace

int MinimumPrizeInForce(int pick_size, int stored) {
  // For example, k = 6 with stored 0 or 7 gives 3, and k = 3 gives max(1, 0) = 1.
  if (stored >= 1 && stored <= pick_size) return stored;
  return std::max(1, pick_size - 3);
}

WinCheckText BuildResultLines(const WinCheckFacts& facts, const DrawingToCheck& drawing) {
  WinCheckText text;
  std::vector<std::string>& lines = text.lines;
  const int k = facts.pick_size;
  // q is clamped to 1..k again here (1 when k is below 1), so the tally loops and the table rows
  // never start below one hit.
  const int q = std::clamp(facts.minimum_prize, 1, std::max(1, k));
  const int drawn = drawing.shape.drawn_count;
  const int bonus = drawing.shape.bonus_count;
  // A date of 0 marks typed winning numbers, which come from no history file, so the FILE line is
  // left out for them.
  const uint16_t date = wheellib::GetWord(&drawing.bytes[0]);

  lines.push_back("SYSTEM:  " + facts.guarantee_title);
  AddWheelLines(lines, facts.played);
  lines.push_back(" SAVED:  " + text::FormatDate(facts.saved_date) + " REF: " + facts.reference);
  lines.emplace_back();
  if (date != 0) {
    lines.push_back("  FILE:  " + drawing.game_name + " " + drawing.description +
                    " DATE: " + text::FormatDate(date));
  }
  lines.push_back("  DRAW:  " + text::FormatNumberList(DrawingSlots(drawing, 0, drawn)));
  if (bonus == 0) {
    lines.emplace_back(" BONUS:  {None}");
  } else {
    lines.push_back(
        PaddedTo(" BONUS:  " + text::FormatNumberList(DrawingSlots(drawing, drawn, bonus)),
                 kTableColumn) +
        "       NO BONUS       WITH BONUS");
  }

  for (int t = q; t <= k && t <= kMaxHits; ++t) {
    text.no_bonus_total += facts.tallies.no_bonus_wins[static_cast<size_t>(t)];
    text.bonus_total += facts.tallies.bonus_wins[static_cast<size_t>(t)];
  }
  const HitCounts& hits = facts.hits;
  lines.emplace_back();
  // The index of the CORRECT line, which is where the prize table's first row goes.
  const size_t correct_line = lines.size();
  lines.push_back("CORRECT  TOTAL: " + Plain(hits.power_hits + hits.other_hits, 2));
  lines.push_back("         POWER: " + Plain(hits.power_hits, 2) + " of " +
                  std::to_string(facts.power_numbers));
  lines.emplace_back(" ");
  const int total = text.total_prizes();
  lines.push_back("  TOTAL PRIZES: " +
                  (total == 0 ? std::string("{None}") : text::FormatNumber(total, 0)));

  // The prize table, one row per count of hits from k down to q, to the right of the lines
  // above; rows that run past them go on lines of their own.
  const bool bonus_played = hits.power_bonus_hits + hits.other_bonus_hits > 0;
  // From pick size 10 on, the table starts on the empty line above CORRECT. For example, k = 6 and
  // q = 3 put rows 6, 5, 4 and 3 beside CORRECT, POWER, the blank line and TOTAL PRIZES, so no new
  // line is needed.
  size_t line = k >= kTallPickSize ? correct_line - 1 : correct_line;
  size_t last_row = line;
  for (int t = k; t >= q; --t, ++line) {
    if (line >= lines.size()) lines.emplace_back();
    const size_t hit = static_cast<size_t>(std::min(t, kMaxHits));
    std::string row = Count(facts.tallies.no_bonus_wins[hit], 10) + Plain(t, 3) + "'s";
    // The with-bonus count for the same total t is labelled t - 1 followed by +B.
    if (bonus_played) row += Count(facts.tallies.bonus_wins[hit], 12) + Plain(t - 1, 3) + "+B";
    lines[line] = PaddedTo(lines[line], kTableColumn) + row;
    last_row = line;
  }

  // One line is left between the last row and the totals. With a one-row table (k = q = 6), this
  // falls on the blank line at CORRECT + 2, which then carries the totals text.
  const size_t totals_line = last_row + 2;
  while (lines.size() <= totals_line) lines.emplace_back();
  // Totals are written only when some winning ticket had a bonus hit; otherwise the sum shows only
  // as TOTAL PRIZES.
  if (text.bonus_total > 0) {
    lines[totals_line] = PaddedTo(lines[totals_line], kTotalsColumn) + "TOTALS:" +
                         text::FormatNumber(text.no_bonus_total, 10 | text::kDashForZero) +
                         text::FormatNumber(text.bonus_total, 17 | text::kDashForZero);
  }
  // The text is cut after the first empty line at or after the totals line, and one is appended
  // when there is none, so the lines always end with an empty one.
  size_t end = totals_line;
  while (end < lines.size() && !lines[end].empty()) ++end;
  if (end == lines.size()) lines.emplace_back();
  lines.resize(end + 1);
  for (std::string& each : lines) {
    if (each.size() > kLineLimit) each.resize(kLineLimit);
  }
  return text;
}

}  // namespace wincheck
