/*
 * Shows the wheel being played: a header band with the player's numbers and save state, and a
 * scrolling area of tickets expanded from the current wheel record. ShowWheel lays out a
 * WheelScreen, draws the frame, then loops on ScrollKey, redrawing tickets when the top moved and
 * refreshing after any key action that ActOnKey reports. Printing, optimising and the test drive
 * go through the seam and beep when their hook is absent. StartPlay prepares the record, from
 * preset numbers or the numbers entry, before showing the wheel.
 */
#include "play/wheel_screen.h"

#include <algorithm>
#include <string>

#include "play/number_entry_screen.h"
#include "play/play_seam.h"
#include "play/save_wheel.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "tickets/guarantee_info.h"
#include "tickets/tickets.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/prize_table_screen.h"
#include "wincheck/win_check_file.h"

using wheellib::CurrentWheel;
using wheellib::Library;
using wheellib::UnpackCurrentWheel;

namespace play {

namespace {

constexpr int kInsideWidth = 78;
constexpr int kLastNumberColumn = 77;
constexpr int kGamesRow = 23;
constexpr int kLastTicketRow = 22;
constexpr int16_t kWheelHelp = 350;
constexpr uint8_t kLargestNumber = 99;
constexpr int kReferenceWidth = 40;

// Layout and scroll position of one visit to the wheel screen; tickets holds games × pick_size
// numbers expanded from the record.
struct WheelScreen {
  tickets::TicketBuffer tickets;
  int pick_size = 0;
  int games = 0;
  int number_rows = 1;  // c: screen lines of the player's numbers
  TicketColumns columns;
  int rows = 0;  // ticket rows in the area
  int top = 0;   // first ticket shown, from 0
  // Differs from top whenever the area must be drawn again; -1 matches no top.
  int drawn_top = -1;
  int highest_number = 0;
};

// Twenty-five numbers fit on a line, so 25 numbers take one line and 26 take two.
int NumberRows(int numbers_used) { return (numbers_used + 24) / 25; }

void DrawFrame(const WheelScreen& w) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  for (int row = 3; row <= 25; ++row) {
    ui::FillCellsAbs(1, row, 80, ' ', ui::Colour(ui::kScreenColour));
  }
  ui::SetWindow(1, 3, 80, kGamesRow);
  ui::DrawFrame(ui::kDoubleFrame, box);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  ui::SetWindow(1, 1, 80, 25);
  // Highlights the band from row 3 down to the saved line at number_rows + 5.
  for (int row = 3; row <= w.number_rows + 5; ++row) ui::PaintCells(1, row, 80, highlight);
  ui::PutTextAbs(3, 4, tickets::GuaranteeTitle(), highlight);
  ui::SetStatusLine("F1-Help F2-Print F3-Modify F4-Optimize F5-Save F6-WinInfo F7-TestDrive", 1);
}

// The player's numbers and whether and when the wheel was saved, in the header band; the
// tickets expanded anew.
void Refresh(WheelScreen& w) {
  const tickets::WheelRecord record = wincheck::CurrentWheelRecord();
  tickets::ExpandTickets(w.tickets, record.number_list());
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const int shown = std::min(record.number_count(), Library().current.numbers_used);
  int column = 3;
  int row = 5;
  w.highest_number = 0;
  for (int p = 1; p <= shown; ++p) {
    // Numbers sit every three columns from 3, so the 26th would start at 78 and wraps, as
    // NumberRows assumes.
    if (column > kLastNumberColumn) {
      column = 3;
      ++row;
    }
    const uint8_t number = record.number(p);
    ui::PutTextAbs(column, row, text::TwoDigits(number) + " ", highlight);
    // Numbers above 99, such as 255 slots, do not raise the highest number handed to the test
    // drive.
    if (number <= kLargestNumber) w.highest_number = std::max<int>(w.highest_number, number);
    column += 3;
  }
  std::string saved = record.saved_date() != 0
                          ? "Saved: " + text::FormatDate(record.saved_date()) + " "
                          : "*** NOT SAVED ***";
  const std::string reference = record.reference();
  // The reference is padded to 40 so a shorter one covers what a longer one left.
  saved +=
      " REF: " + reference + text::Blanks(kReferenceWidth - static_cast<int>(reference.size()));
  ui::PutTextAbs(3, w.number_rows + 5, saved, highlight);
  w.drawn_top = -1;
}

void DrawTickets(WheelScreen& w) {
  const int page = w.rows * w.columns.count;
  const int last = std::min(page + w.top, w.games);
  ui::WriteCentredAbs(kGamesRow,
                      " Games: " + text::FormatNumber(w.top + 1, 4 | text::kNoThousands) + " to " +
                          text::FormatNumber(last, 4 | text::kNoThousands) + " ",
                      ui::Colour(ui::kHighlightColour));
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::SetWindow(2, w.number_rows + 6, 79, kLastTicketRow);
  const size_t k = static_cast<size_t>(w.pick_size);
  for (int i = 1; i <= w.rows; ++i) {
    ui::FillCells(1, i, kInsideWidth, ' ', box);
    for (int j = 1; j <= w.columns.count; ++j) {
      // Tickets run down each column first: with 15 rows, column 2 of row 1 shows ticket top + 15.
      const int index = w.top + (i - 1) + (j - 1) * w.rows;
      // Cells past the last game stay blank on the final page.
      if (index >= last) continue;
      const std::span<const uint8_t> ticket(&w.tickets[static_cast<size_t>(index) * k], k);
      ui::PutText(2 + (j - 1) * w.columns.step, i, tickets::TicketText(ticket), box);
    }
  }
  ui::SetWindow(1, 1, 80, 25);
  w.drawn_top = w.top;
}

// The numbers no longer match any saved wheel.
void MarkUnsaved() {
  tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
  record.set_mark(0);
  record.set_saved_date(0);
  record.set_reference("");
}

// True when the player finished the numbers entry with numbers other than before; finishing
// with the same numbers keeps the wheel as saved.
bool Modify() {
  const tickets::WheelRecord before = wincheck::CurrentWheelRecord();
  ui::OpenWindow(1, 3, 80, 25);
  const bool finished = EnterNumbers();
  ui::CloseWindow();
  if (!finished) return false;
  const tickets::WheelRecord& after = wincheck::CurrentWheelRecord();
  // A changed count counts as a change even with equal leading numbers.
  if (after.number_count() != before.number_count()) return true;
  for (int p = 1; p <= after.number_count(); ++p) {
    if (after.number(p) != before.number(p)) return true;
  }
  return false;
}

// Acts on a key of the wheel screen; true when the tickets must be expanded and shown again.
bool ActOnKey(WheelScreen& w, uint8_t key) {
  const PlaySeam& seam = Seam();
  switch (key) {
    case ui::kF1:
    case 'H':
      ui::ShowHelp(kWheelHelp);
      return false;
    case ui::kF2:
    case 'P':
      if (seam.print_wheel_report == nullptr) {
        ui::Beep();
      } else {
        seam.print_wheel_report(w.tickets);
      }
      return false;
    case ui::kF3:
    case 'M':
      if (!Modify()) return false;
      // The new numbers match no saved wheel, so the save state is cleared before the true return
      // makes the loop refresh.
      MarkUnsaved();
      return true;
    case ui::kF4:
    case 'O':
      if (seam.optimise == nullptr) {
        ui::Beep();
        return false;
      }
      if (!seam.optimise(w.tickets)) return false;
      MarkUnsaved();
      return true;
    case ui::kF5:
    case 'S':
      // A successful save refreshes the header so it shows the saved date and reference.
      return SaveCurrentWheel();
    case ui::kF6:
    case 'W':
      wincheck::ShowPrizeTable();
      return false;
    case ui::kF7:
    case 'T':
      if (seam.test_drive == nullptr) {
        ui::Beep();
      } else {
        seam.test_drive(w.tickets, w.highest_number);
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

TicketColumns TicketColumnsFor(int pick_size) {
  // For pick size 6 a ticket takes 24 columns: three fit in 76, with a gap of (76 - 72) / 2 = 2,
  // so step 26.
  const int usable = kInsideWidth - 2;
  const int width = 3 * pick_size + 6;
  TicketColumns columns;
  columns.count = std::max(usable / width, 1);
  const int gap = columns.count > 1 ? (usable - columns.count * width) / (columns.count - 1) : 0;
  columns.step = width + gap;
  return columns;
}

void StartPlay(const PresetNumbers* preset) {
  const CurrentWheel& wheel = Library().current;
  tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
  record.set_mark(0);
  record.set_identifier(wheel.identifier);
  record.set_saved_date(0);
  record.set_reference("");
  if (preset != nullptr) {
    // A preset count is clamped to the record's capacity; positions without a preset number get
    // 255.
    const int count = std::clamp(preset->count, 0, tickets::kMaxNumberCount);
    record.set_number_count(count);
    for (int p = 1; p <= std::min(count, wheel.numbers_used); ++p) {
      const size_t at = static_cast<size_t>(p - 1);
      record.set_number(p, at < preset->numbers.size() ? preset->numbers[at] : 255);
    }
  }
  // Trims a count above the wheel's numbers, whether preset or left from before.
  if (record.number_count() > wheel.numbers_used) record.set_number_count(wheel.numbers_used);

  ui::OpenWindow(1, 3, 80, 25);
  // Preset numbers show the wheel at once; otherwise it shows only when the entry finishes.
  if (preset != nullptr || EnterNumbers()) ShowWheel();
  ui::CloseWindow();
}

void ShowWheel() {
  // An unpacking that leaves the wheel packed ends the visit without drawing.
  if (!Library().current.unpacked) {
    UnpackCurrentWheel();
    if (!Library().current.unpacked) return;
  }
  const CurrentWheel& wheel = Library().current;
  WheelScreen w;
  w.pick_size = wheel.pick_size;
  w.games = wheel.games;
  w.tickets.assign(static_cast<size_t>(w.games) * static_cast<size_t>(w.pick_size), 0);
  w.number_rows = NumberRows(wheel.numbers_used);
  w.columns = TicketColumnsFor(w.pick_size);
  // The ticket area runs from below the header to row 22: one line of numbers gives 22 - 7 + 1 =
  // 16 rows.
  w.rows = kLastTicketRow - (w.number_rows + 6) + 1;

  DrawFrame(w);
  Refresh(w);
  while (true) {
    if (w.top != w.drawn_top) DrawTickets(w);
    const uint8_t key = ui::ScrollKey(w.top, w.rows * w.columns.count, w.games);
    // A 0 key skips the actions; the loop redraws if the top moved.
    if (key == 0) continue;
    if (key == ui::kEscKey || ui::EscPressed()) break;
    if (ActOnKey(w, key)) Refresh(w);
  }
}

}  // namespace play
