/*
 * Runs the results screen for one saved wheel. ShowWinCheckResults expands the current wheel
 * record into tickets once. It gathers the hits, the tallies and the minimum prize into
 * WinCheckFacts, and BuildResultLines turns them into the lines held in a ResultsView. A key loop
 * then redraws the view and scrolls it. The same tickets and lines are handed to printing and to
 * the winning-tickets list, and the lines are rebuilt after a new minimum prize is entered. The
 * view's top is kept between 0 and MostTop by every change of position or of the lines.
 */
#include "wincheck/win_check_results_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "print/print_output.h"
#include "print/printer_settings_screen.h"
#include "tickets/guarantee_info.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/check_settings.h"
#include "wincheck/minimum_prize_screen.h"
#include "wincheck/saved_wheel_tickets.h"
#include "wincheck/win_check_file.h"
#include "wincheck/winning_tickets.h"
#include "wincheck/winning_tickets_screen.h"

namespace wincheck {

namespace {

// The help topic that F1 opens on this screen.
constexpr int16_t kResultsHelp = 410;
constexpr int kMessageRow = 20;
// The outer frame; the results window is set inside it, two columns in on the left and one row in
// on each other side.
constexpr int kFrameLeft = 3;
constexpr int kFrameTop = 4;
constexpr int kFrameRight = 78;
constexpr int kFrameBottom = 23;
constexpr int kMoreColumn = 68;  // where the frame tells of lines above or below
constexpr const char* kTitle = " WIN CHECK RESULTS ";

struct ResultsView {
  WinCheckFacts facts;
  WinCheckText text;
  int top = 0;  // the first line shown, from 0
  // The number of lines shown at once: one less than the window's height, which leaves the row
  // below them for the Enter prompt.
  int page = 0;

  // The largest top that still fills the window. For example, 25 lines with page 17 give 8, and
  // fewer lines than page give 0.
  int MostTop() const { return std::max(0, static_cast<int>(text.lines.size()) - page); }
};

std::vector<uint8_t> PlayedNumbers(const tickets::WheelRecord& record) {
  std::vector<uint8_t> numbers;
  // Only positions 1..kMaxNumberCount are read, even when the record reports more numbers.
  for (int p = 1; p <= std::min(record.number_count(), tickets::kMaxNumberCount); ++p) {
    numbers.push_back(record.number(p));
  }
  return numbers;
}

// The minimum prize of pick size k; one that was never set becomes k - 3 first.
int TakeMinimumPrize(int pick_size) {
  // After the unset case is stored, MinimumPrizeInForce still maps any stored value outside 1..k
  // to k - 3 (at least 1).
  if (MinimumPrize(pick_size) == 0) SetMinimumPrize(pick_size, std::max(1, pick_size - 3));
  return MinimumPrizeInForce(pick_size, MinimumPrize(pick_size));
}

void DrawResults(const ResultsView& view) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  // Rows past the last line stay blank after the window is cleared.
  for (int row = 1; row <= view.page; ++row) {
    const size_t at = static_cast<size_t>(view.top + row - 1);
    if (at < view.text.lines.size()) ui::PutText(1, row, view.text.lines[at], highlight);
  }
  ui::WriteCentred(view.page + 1, "Press ENTER when Finished.");
  // Lines above or below the window are told of on its frame.
  const std::string frame(8, static_cast<char>(0xCD));
  ui::PutTextAbs(kMoreColumn, kFrameTop, view.top > 0 ? " more \x18" : frame, highlight);
  ui::PutTextAbs(kMoreColumn, kFrameBottom, view.top < view.MostTop() ? " more \x19" : frame,
                 highlight);
}

// Up, Down, PgUp, PgDn, Home and End move the lines shown; false for any other key.
bool Scroll(ResultsView& view, uint8_t key) {
  switch (key) {
    case ui::kUpKey:
      view.top = std::max(0, view.top - 1);
      return true;
    case ui::kDownKey:
      // Up and PgUp stop at 0, and Down and PgDn stop at MostTop. Each returns true even when top
      // does not move, so the key counts as handled.
      view.top = std::min(view.MostTop(), view.top + 1);
      return true;
    case ui::kPgUpKey:
      view.top = std::max(0, view.top - view.page);
      return true;
    case ui::kPgDnKey:
      view.top = std::min(view.MostTop(), view.top + view.page);
      return true;
    case ui::kHomeKey:
      view.top = 0;
      return true;
    case ui::kEndKey:
      view.top = view.MostTop();
      return true;
    default:
      return false;
  }
}

void PrintResults(const std::vector<std::string>& lines) {
  // Nothing is printed when PrinterSettingsShort gives false.
  if (!print::PrinterSettingsShort()) return;
  print::StartPage(true, "");
  print::PrintLineEnd();
  PrintResultLines(lines);
  print::ClosePrinter();
}

}  // namespace

bool ShowWinCheckResults(const DrawingToCheck& drawing) {
  print::SetReportTitle("WIN CHECK RESULTS");
  // A copy, so the checks below and later rebuilds work on the record as it was when the screen
  // opened.
  const tickets::WheelRecord record = CurrentWheelRecord();
  const std::optional<tickets::TicketBuffer> tickets = ExpandSavedWheel(record);
  // A wheel that cannot be expanded returns true, so the caller goes on as it would after Enter.
  if (!tickets) return true;
  const wheellib::CurrentWheel& wheel = wheellib::Library().current;
  const int k = wheel.pick_size;

  ResultsView view;
  WinCheckFacts& facts = view.facts;
  facts.guarantee_title = tickets::GuaranteeTitle(wheel.identifier);
  facts.played = PlayedNumbers(record);
  facts.saved_date = record.saved_date();
  facts.reference = record.reference();
  facts.pick_size = k;
  facts.power_numbers = wheel.power_numbers;
  facts.hits = ComputeHitCounts(record, wheel.power_numbers, drawing.bytes, drawing.shape);
  facts.tallies = ComputeWinTallies(*tickets, k, drawing.bytes, drawing.shape);
  facts.minimum_prize = TakeMinimumPrize(k);
  view.text = BuildResultLines(facts, drawing);

  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  // The frame and title are drawn on the outer window. The inner window set next is the one
  // DrawResults clears and writes to, while its more markers go to absolute positions on the
  // frame.
  ui::SetWindow(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  ui::DrawFrame(ui::kDoubleFrame, highlight);
  ui::WriteCentredAbs(kFrameTop, kTitle, highlight);
  ui::SetWindow(kFrameLeft + 2, kFrameTop + 1, kFrameRight - 1, kFrameBottom - 1);
  view.page = ui::CurrentWindow().Height() - 1;
  ui::SetStatusLine("F1-Help  F2-Print  F3-View Winners  F4-ChgMinPrize", 1);

  while (true) {
    DrawResults(view);
    ui::GetKey();
    // Upper-cased, so both v and V open the winners list.
    const uint8_t key = ui::UpCase(ui::LastKey());
    // Esc is tested before the key itself and ends the whole check with false.
    if (ui::EscPressed()) return false;
    if (key == ui::kEnterKey) return true;
    if (Scroll(view, key)) continue;
    if (key == ui::kF1) {
      ui::ShowHelp(kResultsHelp);
    } else if (key == ui::kF2) {
      PrintResults(view.text.lines);
    } else if (key == ui::kF3 || key == 'V') {
      // With no prize counted from q upward there is nothing to list, so FindWinningTickets is not
      // called.
      if (view.text.total_prizes() == 0) {
        ui::MessageBox(kMessageRow, "No Winners to View.");
        continue;
      }
      const std::vector<int> winners =
          FindWinningTickets(*tickets, k, drawing.bytes, drawing.shape, facts.minimum_prize);
      ShowWinningTickets({.tickets = *tickets,
                          .pick_size = k,
                          .drawing = &drawing,
                          .winners = winners,
                          .result_lines = view.text.lines});
    } else if (key == ui::kF4) {
      if (EnterMinimumPrize(k, ui::Colour(ui::kBoxColour))) {
        // Only when a new entry was taken: q is read again and the lines are rebuilt, since the
        // rows and totals depend on it. top is then clamped, because a shorter table can leave
        // fewer lines.
        facts.minimum_prize = TakeMinimumPrize(k);
        view.text = BuildResultLines(facts, drawing);
        view.top = std::min(view.top, view.MostTop());
      }
    }
  }
}

}  // namespace wincheck
