/*
 * Shows the prize table of the current wheel in a framed window. For each count of numbers correct
 * it gives the maximum and minimum prize counts for up to four hit levels, read from the wheel's
 * prize_counts in three groups: minimum from entry 1, without jackpot from 11, maximum from 14.
 * ShowPrizeTable draws the frame and fixed headings once, then redraws the counts through
 * DrawCounts in a loop. The loop's pc is the number of power numbers taken as correct, and it
 * lowers every shown count of hits by that much.
 */
#include "wincheck/prize_table_screen.h"

#include <string>

#include "text/text_format.h"
#include "tickets/guarantee_info.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"

using wheellib::CurrentWheel;
using wheellib::Library;
using wheellib::PrizeCounts;

namespace wincheck {

namespace {

constexpr int kHelpArea = 175;
constexpr int kCellWidth = 6;
constexpr int kMaximumColumn = 16;
constexpr int kMinimumColumn = 45;
// First entries (1-based) of the three groups of prize counts.
constexpr int kFirstMinimum = 1;
constexpr int kFirstWithoutJackpot = 11;
constexpr int kFirstMaximum = 14;

std::string Cell(std::string_view text) { return text::RightAligned(text, kCellWidth); }
std::string Count(uint16_t value) {
  return text::FormatNumber(value, kCellWidth | text::kNoThousands);
}

// One header per count of hits, k - pc down to k - pc - 3: "    6#", or "    --" below 1.
std::string ColumnHeaders(int pick, int pc) {
  std::string text;
  // Each header is five digits plus "#", one 6-column cell; for pick 6 and pc 1 the headers read
  // 5#, 4#, 3#, 2#.
  for (int t = pick - pc; t > pick - pc - 4; --t) {
    text += t >= 1 ? text::FormatNumber(t, 5 | text::kNoThousands) + "#" : Cell("--");
  }
  return text;
}

// Within each group the counts run row by row (c = k, k-1, k-2, k-3) and, within a row, from
// j = c down to k - 3: 4, 3, 2 and 1 entries.
int RowStart(int pick, int c) {
  static constexpr int kStarts[] = {0, 4, 7, 9};
  // The index pick - c is 0..3 because DrawCounts passes only c = pick down to pick - 3; for pick
  // 6 and c 4 a row starts 7 entries into its group.
  return kStarts[pick - c];
}

// The counts of c numbers correct for j = k down to k - 3 hits: "-" where j > c, and "--"
// where fewer than 1 of the j hits would be an ordinary number.
std::string PrizeRow(const PrizeCounts& counts, int first_entry, int pick, int c, int pc) {
  std::string text;
  for (int j = pick; j > pick - 4; --j) {
    if (j > c) {
      text += Cell("-");
    } else if (j - pc < 1) {
      text += Cell("--");
    } else {
      // Maximum group, pick 6, c 5, j 4: 13 + 4 + 1 = index 18, which is entry 19 of prize_counts.
      text += Count(counts[first_entry - 1 + RowStart(pick, c) + (c - j)]);
    }
  }
  return text;
}

std::string WithoutJackpotRow(const PrizeCounts& counts, int pick, int pc) {
  // The jackpot column never has a without-jackpot count, and j = pick - 1 down to pick - 3 take
  // entries 11, 12 and 13.
  std::string text = Cell("-");
  for (int j = pick - 1; j > pick - 4; --j) {
    text += j - pc >= 1 ? Count(counts[kFirstWithoutJackpot - 1 + (pick - 1 - j)]) : Cell("--");
  }
  return text;
}

std::string PowerNote(int power, int pc) {
  std::string text = "* ? Power Numbers MUST be Correct";
  // Only one digit fits, so power - pc is written as a single character.
  text[2] = static_cast<char>('0' + power - pc);
  // Index 16 is the "s" of "Numbers", blanked so that one number reads in the singular.
  if (power - pc == 1) text[16] = ' ';
  return text;
}

void ClearRow(int row, uint8_t attr) {
  ui::FillCells(1, row, ui::CurrentWindow().Width(), ' ', attr);
}

void DrawCounts(const CurrentWheel& wheel, int pc) {
  const uint8_t attr = ui::Colour(ui::kHighlightColour);
  const int pick = wheel.pick_size;
  ui::SetTextAttr(attr);
  ui::PutText(kMaximumColumn, 3, ColumnHeaders(pick, pc), attr);
  ui::PutText(kMinimumColumn, 3, ColumnHeaders(pick, pc), attr);

  // Rows 4 to 9 are cleared on every redraw because their labels and counts change with pc.
  ClearRow(4, attr);
  ui::PutText(3, 4, std::to_string(pick - pc) + " w/o Jackpot", attr);
  ui::PutText(kMaximumColumn, 4, WithoutJackpotRow(wheel.prize_counts, pick, pc), attr);

  for (int c = pick, row = 5; c > pick - 4; --c, ++row) {
    ClearRow(row, attr);
    // A count correct below 1 once pc power numbers are taken out leaves its cleared row blank.
    if (c - pc < 1) continue;
    ui::PutText(9, row, std::to_string(c - pc), attr);
    ui::PutText(kMaximumColumn, row, PrizeRow(wheel.prize_counts, kFirstMaximum, pick, c, pc),
                attr);
    ui::PutText(kMinimumColumn, row, PrizeRow(wheel.prize_counts, kFirstMinimum, pick, c, pc),
                attr);
  }

  if (wheel.power_numbers > 0) {
    ClearRow(9, attr);
    ui::WriteCentred(9, PowerNote(wheel.power_numbers, pc));
    ui::WriteCentred(10, "Use Left/Right Arrows to Control Power Numbers Correct");
  }
  ui::WriteCentred(11, "Press ENTER or ESC when Done Viewing.");
}

}  // namespace

void ShowPrizeTable() {
  const CurrentWheel& wheel = Library().current;
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const uint8_t box = ui::Colour(ui::kBoxColour);

  ui::OpenWindow(1, 4, 80, 25);
  // Row 24 is filled on the whole screen, outside the window set next.
  ui::FillCellsAbs(1, 24, 80, ' ', ui::Colour(ui::kScreenColour));
  ui::SetWindow(5, 11, 76, 23);
  ui::DrawFrame(ui::kDoubleFrame, highlight);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::SetStatusLine("F1-Help", 1);

  ClearRow(1, box);
  ui::SetTextAttr(box);
  ui::WriteCentred(1, tickets::GuaranteeTitle());
  ui::PutText(6, 2, "Numbers       -- Maximum Prizes --         -- Minimum Prizes --  ", highlight);
  ui::PutText(6, 3, wheel.power_numbers > 0 ? "Correct*" : "Correct", highlight);

  // pc starts at 0; Left and Right keep it within 0..power_numbers, so a wheel without power
  // numbers ignores the arrows.
  int pc = 0;
  while (true) {
    DrawCounts(wheel, pc);
    ui::GetKey();
    const uint8_t key = ui::LastKey();
    if (key == ui::kEnterKey || ui::EscPressed()) break;
    if (key == ui::kF1) ui::ShowHelp(kHelpArea);
    if (key == ui::kLeftKey && pc > 0) --pc;
    if (key == ui::kRightKey && pc < wheel.power_numbers) ++pc;
  }
  // This matches the OpenWindow at the start.
  ui::CloseWindow();
}

}  // namespace wincheck
